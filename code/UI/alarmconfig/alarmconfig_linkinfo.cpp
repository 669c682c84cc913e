/*
 * Edits the basic fields of an alarm plan. SetPlanInfo fills the widgets from a CAlarmPlanInfo,
 * and GetPlanInfo writes them back. CheckName and CheckNameExist check the name before a save. The
 * plan stores the sound text with numbered placeholders, while the editor shows named ones, and
 * ConvertSoundText translates between the two forms. The expression button's menu offers only the
 * placeholders the text lacks; it is rebuilt on every text change, and a picked entry is inserted
 * at the cursor. Templates are reloaded from the service on each SetPlanInfo.
 */
#include "alarmconfig_linkinfo.h"
#include "alarmconfig_soundtextedit.h"
#include "common_log.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

AlarmConfigLinkInfo::AlarmConfigLinkInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigLinkInfo"));
    resize(644, 484);
    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(120, 30, 190, 80);
    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);
    // Helper for the row captions: each label is parented to this widget and aligned left and
    // vertically centred.
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    gridLayout->addWidget(label("label_5", tr("Name")), 0, 0);
    oNameEdit = new CustomEdit(this);
    oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    oNameEdit->setFixedWidth(200);
    gridLayout->addWidget(oNameEdit, 0, 1, 1, 2);
    gridLayout->addWidget(label("label", tr("Time Template")), 1, 0);
    cbxTemplate = new QComboBox(this);
    cbxTemplate->setObjectName(QStringLiteral("cbxTemplate"));
    cbxTemplate->setFixedWidth(200);
    gridLayout->addWidget(cbxTemplate, 1, 1, 1, 2);
    // The spacer fills column 0 of row 2, so the template description sits under the combo box
    // without a caption.
    gridLayout->addItem(new QSpacerItem(20, 20), 2, 0);
    oTempDesc = new QTextEdit(this);
    oTempDesc->setObjectName(QStringLiteral("oTempDesc"));
    // The description is display only; OnActiveTemplate fills it.
    oTempDesc->setEnabled(false);
    oTempDesc->setAcceptRichText(false);
    gridLayout->addWidget(oTempDesc, 2, 1, 1, 2);
    gridLayout->addWidget(label("label_6", tr("Alarm Sound")), 3, 0);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(20);
    btnEnableSound = new QRadioButton(tr("Enable"), this);
    btnEnableSound->setObjectName(QStringLiteral("btnEnableSound"));
    horizontalLayout->addWidget(btnEnableSound);
    btnDisableSound = new QRadioButton(tr("Disable"), this);
    btnDisableSound->setObjectName(QStringLiteral("btnDisableSound"));
    horizontalLayout->addWidget(btnDisableSound);
    horizontalLayout->addStretch(1);
    gridLayout->addLayout(horizontalLayout, 3, 1, 1, 2);
    gridLayout->addWidget(label("label_2", tr("Alarm Content")), 4, 0);
    oSoundTextEdit = new SoundTextEdit(this);
    oSoundTextEdit->setObjectName(QStringLiteral("oSoundTextEdit"));
    gridLayout->addWidget(oSoundTextEdit, 4, 1);
    btnExpression = new QPushButton(tr("Expression"), this);
    btnExpression->setObjectName(QStringLiteral("btnExpression"));
    gridLayout->addWidget(btnExpression, 4, 2);
    checkEnable = new CustomCheck(this);
    checkEnable->setObjectName(QStringLiteral("checkEnable"));
    gridLayout->addWidget(checkEnable, 5, 1, 1, 2);
    auto* verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->addWidget(label("label_3", tr("Remarks")));
    verticalLayout->addStretch(1);
    gridLayout->addLayout(verticalLayout, 6, 0);
    oDescEdit = new MulitLineEdit(this);
    oDescEdit->setObjectName(QStringLiteral("oDescEdit"));
    oDescEdit->setFixedHeight(80);
    gridLayout->addWidget(oDescEdit, 6, 1, 1, 2);
    verticalLayout_2->addLayout(gridLayout);
    QMetaObject::connectSlotsByName(this);

    oNameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    oDescEdit->SetLengthRange(128, 0);
    checkEnable->setText(tr("Enable Alarm Plan"));
    // The rename comes after connectSlotsByName, so automatic slot matching only ever saw the
    // first name.
    btnExpression->setObjectName(QStringLiteral("btnStep"));
    // The group has no parent, so the destructor deletes it. Being exclusive, it keeps exactly one
    // sound button checked once either is set.
    m_pSoundGroup = new QButtonGroup();
    m_pSoundGroup->setExclusive(true);
    m_pSoundGroup->addButton(btnEnableSound);
    m_pSoundGroup->addButton(btnDisableSound);
    // Keys 0 to 4 are the numbers of the stored placeholders ${0} to ${4}; the values are the
    // translated names shown in the editor.
    m_mapExpNames.insert(0, tr("Organization"));
    m_mapExpNames.insert(1, tr("Device"));
    m_mapExpNames.insert(2, tr("Alarm Source"));
    m_mapExpNames.insert(3, tr("Alarm Time"));
    m_mapExpNames.insert(4, tr("Alarm Type"));
    oSoundTextEdit->setPlaceholderText(tr("Please enter text or select expression"));
    // The menu also has no parent; the button only refers to it, so the destructor detaches and
    // deletes it.
    m_pMenu = new QMenu();
    btnExpression->setMenu(m_pMenu);
    connect(oSoundTextEdit, &QLineEdit::textChanged, this, &AlarmConfigLinkInfo::OnSoundTextChanged);
    connect(m_pMenu, &QMenu::triggered, this, &AlarmConfigLinkInfo::OnTriggered);
    RefreshExpMenu();
}

AlarmConfigLinkInfo::~AlarmConfigLinkInfo()
{
    delete m_pSoundGroup;
    // The menu is detached first so the button holds no pointer to a deleted menu.
    btnExpression->setMenu(nullptr);
    delete m_pMenu;
}

QString AlarmConfigLinkInfo::ShownForm(int n) const
{
    // Example: 1 gives ${Device} in an English UI; a key outside 0 to 4 gives ${}.
    return QStringLiteral("${") + m_mapExpNames.value(n) + QLatin1Char('}');
}

void AlarmConfigLinkInfo::InitTemplates()
{
    // The list is cleared first, so a failed request shows its error and leaves the combo box
    // empty.
    cbxTemplate->clear();
    std::list<CPlanTemplateInfo> templates;
    const int code = CServiceManager::GetInstance()->TemplateGetAll(templates);
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        return;
    }
    for (const CPlanTemplateInfo& t : templates)
        cbxTemplate->addItem(QString::fromStdString(t.name), QVariant(qlonglong(t.templateId)));
}

void AlarmConfigLinkInfo::SetPlanInfo(const CAlarmPlanInfo& plan)
{
    InitTemplates();
    // SetPlanInfo may run once per plan shown; the flag keeps a single connection, so one user
    // pick calls OnActiveTemplate once.
    if (!m_bTemplateConnected) {
        // activated fires only for user choices, not for the setCurrentIndex below, hence the
        // explicit OnActiveTemplate call at the end.
        connect(cbxTemplate, QOverload<int>::of(&QComboBox::activated), this, &AlarmConfigLinkInfo::OnActiveTemplate);
        m_bTemplateConnected = true;
    }
    oNameEdit->setText(QString::fromStdString(plan.name));
    oDescEdit->setPlainText(QString::fromStdString(plan.remarks));
    checkEnable->setChecked(plan.enabled != 0);
    if (plan.soundEnabled != 0)
        btnEnableSound->setChecked(true);
    else
        btnDisableSound->setChecked(true);
    QString text = QString::fromStdString(plan.soundText);
    // Stored ${n} placeholders become their shown names before the text reaches the editor.
    ConvertSoundText(false, text);
    oSoundTextEdit->setText(text);
    // The explicit refresh is needed because setText emits no textChanged when the loaded text
    // equals the current one.
    RefreshExpMenu();
    const int found = cbxTemplate->findData(QVariant(qlonglong(plan.templateId)));
    // An id not in the list falls back to the first template.
    cbxTemplate->setCurrentIndex(found >= 0 ? found : 0);
    OnActiveTemplate();
}

void AlarmConfigLinkInfo::GetPlanInfo(CAlarmPlanInfo& plan)
{
    plan.soundEnabled = btnEnableSound->isChecked() ? 1 : 0;
    plan.enabled = checkEnable->isChecked() ? 1 : 0;
    // After ClearTemplate, or with no templates, the index is -1 and the stored id is 0.
    plan.templateId = cbxTemplate->currentIndex() >= 0 ? cbxTemplate->currentData(Qt::UserRole).toLongLong() : 0;
    plan.name = oNameEdit->text().toStdString();
    plan.remarks = oDescEdit->toPlainText().toStdString();
    QString text = oSoundTextEdit->text();
    ConvertSoundText(true, text);
    plan.soundText = text.toStdString();
}

bool AlarmConfigLinkInfo::CheckName()
{
    // Only emptiness is checked here; length limits come from the edit rule set in the
    // constructor.
    if (oNameEdit->text().isEmpty()) {
        PopInfo::Fail(tr("Please enter alarm plan name."));
        return false;
    }
    return true;
}

bool AlarmConfigLinkInfo::CheckNameExist(long long planId)
{
    CAlarmPlanInfo info;
    info.planId = planId;
    info.name = oNameEdit->text().toStdString();
    // Any non-zero code returns true, whatever the service's reason.
    const int code = CServiceManager::GetInstance()->CheckAlarmNameExit(info);
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        return true;
    }
    return false;
}

int AlarmConfigLinkInfo::GetTemplateIndex() const
{
    return cbxTemplate->currentIndex();
}

void AlarmConfigLinkInfo::ClearTemplate()
{
    // Index -1 leaves nothing selected; GetPlanInfo then stores template id 0 and GetTemplateIndex
    // returns -1.
    cbxTemplate->setCurrentIndex(-1);
}

void AlarmConfigLinkInfo::ConvertSoundText(bool toStored, QString& text) const
{
    // Example with toStored false: "${3} at ${1}" becomes "${Alarm Time} at ${Device}"; toStored
    // true reverses it. Every occurrence of each key is replaced.
    for (int n = 0; n <= 4; ++n) {
        const QString stored = QStringLiteral("${%1}").arg(n);
        if (toStored)
            text.replace(ShownForm(n), stored, Qt::CaseSensitive);
        else
            text.replace(stored, ShownForm(n), Qt::CaseSensitive);
    }
}

void AlarmConfigLinkInfo::RefreshExpMenu()
{
    // The action being triggered may be among them: deleted once its signal has returned.
    for (QAction* a : m_pMenu->actions()) {
        m_pMenu->removeAction(a);
        a->deleteLater();
    }
    const QString text = oSoundTextEdit->text();
    // Only expressions not yet in the text are offered, so the menu cannot add one twice; with all
    // five present the menu is empty.
    for (int n = 0; n <= 4; ++n)
        if (!text.contains(ShownForm(n), Qt::CaseSensitive))
            m_pMenu->addAction(ShownForm(n));
}

void AlarmConfigLinkInfo::OnSoundTextChanged()
{
    RefreshExpMenu();
}

void AlarmConfigLinkInfo::OnTriggered(QAction* action)
{
    if (!action) {
        QV_LOG(4, "action is null");
        return;
    }
    const QString text = oSoundTextEdit->text();
    const int cursor = oSoundTextEdit->cursorPosition();
    // Example: with text "abc", cursor 1 and action ${Device}, the result is "a${Device}bc".
    // setText emits textChanged, which rebuilds the menu without the used entry.
    oSoundTextEdit->setText(text.left(cursor) + action->text() + text.mid(cursor));
}

void AlarmConfigLinkInfo::OnActiveTemplate()
{
    CPlanTemplateInfo info;
    // On failure the previous template's description stays in place.
    if (CServiceManager::GetInstance()->TempGetInfo(cbxTemplate->currentData(Qt::UserRole).toLongLong(), info) == 0)
        oTempDesc->setPlainText(QString::fromStdString(info.description));
}
