/*
 * Builds the home page from two drop frames: Common, with a four-column grid of tiles, and Basic,
 * with one row of icon buttons. Their order is kept in m_commonList and m_baseList. LoadBtnConfig
 * reads the lists for the current login from config.ini, fills in the ids they lack and drops
 * disabled modules; UpdateBtnLayout then rebuilds both grids from the lists. A drop on a frame
 * either moves an id between the lists or swaps it with the button under the cursor, each followed
 * by a relayout. SaveBtnConfig writes the lists back.
 */
#include "shell_custom_form.h"
#include "common_private_file.h"
#include "shell_state_token.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "shell_drop_frame.h"
#include "shell_icon_btn.h"
#include "shell_module_access.h"
#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Ids that go to Common when the saved lists place them in neither area; every other id from 1 to
// 15 goes to Basic.
const int kCommonDefaults[] = {1, 2, 4, 7, 10, 11, 12};

bool moduleEnabled(int id)
{
    return ShellModules::IsEnabled(id);
}

QString configFile()
{
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("config.ini");
}

QString joinIds(const QList<int>& ids)
{
    // Ids are joined by underscores, e.g. 1, 4, 7 gives "1_4_7".
    QStringList parts;
    for (int id : ids)
        parts.append(QString::number(id));
    return parts.join('_');
}

QList<int> splitIds(const QString& text)
{
    QList<int> ids;
    // An empty value yields no ids rather than a single 0. A part that is not a number also
    // becomes 0, which LoadBtnConfig's range check removes.
    if (text.isEmpty())
        return ids;
    for (const QString& part : text.split('_'))
        ids.append(part.toInt());
    return ids;
}

// Title row of a frame: a fixed space, the flag mark, a gap and the bold title.
QHBoxLayout* titleRow(QWidget* frame, const char* flagName, const char* labelName, const QString& text)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(50);
    auto* flag = new QLabel(frame);
    flag->setObjectName(flagName);
    flag->setFixedSize(3, 12);
    row->addWidget(flag);
    row->addSpacing(6);
    auto* label = new QLabel(text, frame);
    label->setObjectName(labelName);
    QFont f = label->font();
    f.setWeight(75);
    label->setFont(f);
    row->addWidget(label);
    row->addStretch();
    return row;
}

} // namespace

QString CustomForm::GroupName(const std::string& server, const std::string& user)
{
    return ShellState::LoginGroup(server, user);
}

CustomForm::CustomForm(QWidget* parent)
    : PageForm(parent)
{
    setObjectName("CustomForm");
    resize(1209, 545);
    setMinimumWidth(1078);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_normalFrame = new DropFrame(this);
    m_normalFrame->setObjectName("NormalCentralFrameBg");
    m_normalFrame->setFrameShape(QFrame::StyledPanel);
    m_normalFrame->setFrameShadow(QFrame::Raised);
    auto* nl = new QVBoxLayout(m_normalFrame);
    nl->setSpacing(0);
    nl->setContentsMargins(0, 50, 0, 0);
    nl->addLayout(titleRow(m_normalFrame, "label_3", "label", tr("Common")));
    auto* nbody = new QVBoxLayout;
    nbody->setSpacing(0);
    nbody->addSpacing(28);
    auto* nrow = new QHBoxLayout;
    nrow->addSpacing(50);
    auto* ncol = new QVBoxLayout;
    ncol->setSpacing(30);
    m_grid1 = new QGridLayout;
    m_grid1->setObjectName("grid1");
    m_grid1->setSpacing(6);
    ncol->addLayout(m_grid1);
    nrow->addLayout(ncol);
    nrow->addSpacing(50);
    nbody->addLayout(nrow);
    nbody->addStretch();
    nl->addLayout(nbody);

    m_baseFrame = new DropFrame(this);
    m_baseFrame->setObjectName("BaseCentralFrameBg");
    auto* bl = new QVBoxLayout(m_baseFrame);
    bl->setSpacing(0);
    bl->setContentsMargins(0, 50, 0, 0);
    bl->addLayout(titleRow(m_baseFrame, "label_4", "label_2", tr("Basic")));
    auto* bbody = new QVBoxLayout;
    bbody->setSpacing(0);
    bbody->addSpacing(28);
    auto* brow = new QHBoxLayout;
    brow->addSpacing(50);
    auto* bcol = new QVBoxLayout;
    bcol->setSpacing(30);
    m_grid3 = new QGridLayout;
    m_grid3->setObjectName("grid3");
    m_grid3->setHorizontalSpacing(24);
    m_grid3->setVerticalSpacing(4);
    bcol->addLayout(m_grid3);
    brow->addLayout(bcol);
    brow->addStretch(1);   // the free width goes here: the icon buttons keep their own width and gaps
    bbody->addLayout(brow);
    bbody->addStretch();
    bl->addLayout(bbody);

    outer->addWidget(m_normalFrame, 14);
    outer->addWidget(m_baseFrame, 11);
    // The distinct names only serve to find the two flag labels; both then share the name
    // FlagLabel.
    for (const char* name : {"label_3", "label_4"})
        findChild<QLabel*>(name)->setObjectName("FlagLabel");

    m_commonGroup = new QButtonGroup(this);
    m_basicGroup = new QButtonGroup(this);
    // One button of each kind exists per page id, hidden until UpdateBtnLayout places it; the
    // group id equals the page id.
    for (int id = 0; id < PAGE_BTN_COUNT; ++id) {
        m_moduleBtns[id] = new ModuleBtn(static_cast<PAGE_BTN_E>(id), this);
        m_moduleBtns[id]->hide();
        m_iconBtns[id] = new IconBtn(static_cast<PAGE_BTN_E>(id), this);
        m_iconBtns[id]->hide();
        m_commonGroup->addButton(m_moduleBtns[id], id);
        m_basicGroup->addButton(m_iconBtns[id], id);
    }
    // Direct connections run the handlers inside the drop, while the cursor is still where
    // DropPoint reads it.
    connect(m_normalFrame, &DropFrame::drop_start, this, &CustomForm::OnAddBtnToNormalFrame, Qt::DirectConnection);
    connect(m_normalFrame, &DropFrame::drop_start_changepos, this, &CustomForm::changeNormalBtnPos,
            Qt::DirectConnection);
    connect(m_baseFrame, &DropFrame::drop_start, this, &CustomForm::OnAddBtnToBaseFrame, Qt::DirectConnection);
    connect(m_baseFrame, &DropFrame::drop_start_changepos, this, &CustomForm::changeBaseBtnPos,
            Qt::DirectConnection);
}

CustomForm::~CustomForm() = default;

void CustomForm::LoadBtnConfig()
{
    // Read from the logged-in user's record, the same one SaveBtnConfig writes under.
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    QList<int> common;
    QList<int> base;
    {
        QSettings ini(configFile(), QSettings::IniFormat);
        ini.beginGroup(GroupName(user.strServerAddress, user.userName));
        // Common is read first and wins: an id saved in both lists stays in Common, duplicates
        // keep their first place, and ids outside 1 to 15 are dropped.
        for (int v : splitIds(ini.value("Common_btn").toString()))
            if (!common.contains(v) && v >= 1 && v <= 15) // 0 is this page itself
                common.append(v);
        for (int v : splitIds(ini.value("Base_btn").toString()))
            if (!base.contains(v) && !common.contains(v) && v >= 1 && v <= 15)
                base.append(v);
        ini.endGroup();
    }
    // Any id missing from both lists is appended. E.g. Common_btn "3_3_20" and Base_btn "3_5" give
    // Common 3, 1, 2, 4, 7, 10, 11, 12 and Basic 5, 6, 8, 9, 13, 14, 15.
    for (int id = 1; id <= 15; ++id) {
        if (common.contains(id) || base.contains(id))
            continue;
        if (std::find(std::begin(kCommonDefaults), std::end(kCommonDefaults), id) != std::end(kCommonDefaults))
            common.append(id);
        else
            base.append(id);
    }
    m_baseList.clear();
    m_commonList.clear();
    // Disabled modules are filtered out after the merge, so they are not shown and are left out of
    // the next SaveBtnConfig. A later load appends them again by the default rule.
    for (int id : base)
        if (moduleEnabled(id))
            m_baseList.append(id);
    for (int id : common)
        if (moduleEnabled(id))
            m_commonList.append(id);
}

void CustomForm::SaveBtnConfig()
{
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    PrivateFile::Prepare(configFile());
    QSettings ini(configFile(), QSettings::IniFormat);
    ini.beginGroup(GroupName(user.strServerAddress, user.userName));
    ini.setValue("Common_btn", joinIds(m_commonList));
    ini.setValue("Base_btn", joinIds(m_baseList));
    ini.endGroup();
    ini.sync();
}

void CustomForm::RefreshPage()
{
    UpdateBtnLayout();
}

void CustomForm::UpdateBtnLayout()
{
    for (int id = 0; id < PAGE_BTN_COUNT; ++id) {
        m_moduleBtns[id]->hide();
        m_iconBtns[id]->hide();
        // Every button is taken out first so the grids hold only listed ids, in list order. This
        // lets ItemUnderPointer's item index stand for a list position.
        m_grid1->removeWidget(m_moduleBtns[id]);
        m_grid3->removeWidget(m_iconBtns[id]);
    }
    for (int k = 0; k < m_commonList.size(); ++k) {
        // Ids index the button arrays directly, so each must be below PAGE_BTN_COUNT.
        ModuleBtn* tile = m_moduleBtns[m_commonList.at(k)];
        // Four columns: position 5 goes to row 1, column 1.
        m_grid1->addWidget(tile, k / 4, k % 4);
        tile->show();
    }
    for (int k = 0; k < m_baseList.size(); ++k) {
        IconBtn* icon = m_iconBtns[m_baseList.at(k)];
        m_grid3->addWidget(icon, 0, k);
        icon->show();
    }
}

QPoint CustomForm::DropPoint(QWidget* frame) const
{
    // Cursor position in frame coordinates. This is the same space as the button geometries,
    // because the layouts reparent the buttons into the frames.
    return mapFromGlobal(QCursor::pos()) - frame->pos();
}

int CustomForm::ItemUnderPointer(QGridLayout* grid, QWidget* frame) const
{
    const QPoint pt = DropPoint(frame);
    // Returns the layout item index, not the page id; -1 means the cursor is over a gap or outside
    // every button.
    for (int i = 0; i < grid->count(); ++i) {
        QWidget* w = grid->itemAt(i)->widget();
        if (!w)
            continue;
        const QRect g = w->geometry();
        // Edges included.
        if (pt.x() >= g.left() && pt.x() <= g.right() + 1 && pt.y() >= g.top() && pt.y() <= g.bottom() + 1)
            return i;
    }
    return -1;
}

void CustomForm::MoveBetween(QGridLayout* grid, QWidget* frame, QList<int>& target, QList<int>& source, PAGE_BTN_E id)
{
    // Dropping a button onto the area it already belongs to changes nothing here.
    if (target.contains(id))
        return;
    // An empty grid or a drop on a gap appends the id. A drop on a button inserts the id before
    // it: with Common 1, 2, 4, a drop on the second tile gives 1, id, 2, 4.
    const int at = grid->count() == 0 ? -1 : ItemUnderPointer(grid, frame);
    if (at < 0)
        target.append(id);
    else
        target.insert(at, id);
    source.removeOne(id);
    UpdateBtnLayout();
}

void CustomForm::Swap(QGridLayout* grid, QWidget* frame, QList<int>& list, PAGE_BTN_E id)
{
    const int i = ItemUnderPointer(grid, frame);
    if (i < 0)
        return;
    const int j = list.indexOf(id);
    // The dragged id must already be in this list and the pointer's item must map to a list
    // position; otherwise nothing moves. E.g. Basic 5, 6, 8 with 8 dropped on the first icon gives
    // 8, 6, 5.
    if (j < 0 || i >= list.size())
        return;
    list.swapItemsAt(i, j);
    UpdateBtnLayout();
}

void CustomForm::OnAddBtnToNormalFrame(PAGE_BTN_E enId)
{
    // Moves into Common stop at kCommonCapacity ids, with a message shown instead of the move;
    // Basic has no such limit here.
    if (m_commonList.size() >= kCommonCapacity) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The Common area is full.")));
        return;
    }
    MoveBetween(m_grid1, m_normalFrame, m_commonList, m_baseList, enId);
}

void CustomForm::OnAddBtnToBaseFrame(PAGE_BTN_E enId)
{
    MoveBetween(m_grid3, m_baseFrame, m_baseList, m_commonList, enId);
}

void CustomForm::changeNormalBtnPos(PAGE_BTN_E enId)
{
    Swap(m_grid1, m_normalFrame, m_commonList, enId);
}

void CustomForm::changeBaseBtnPos(PAGE_BTN_E enId)
{
    Swap(m_grid3, m_baseFrame, m_baseList, enId);
}
