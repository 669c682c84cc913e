/*
 * Builds one entry of the wall menu: a frame holding a text button with the wall's name and a menu
 * button that, when changes are allowed, drops down Edit and Delete. The entry keeps its own copy
 * of the wall info. Clicking the name emits that copy whole, while Edit and Delete emit only the
 * wall id, and Delete does so only after the user confirms. OnEditWallInfo replaces the copy and
 * redraws the name. The two static sheets let the owner draw the current entry apart from the
 * others.
 */
#include "wall_addwall_btn.h"
#include "my_messagbox.h"
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTextDocument>

namespace {

QString sheet(const char* background, const char* color)
{
    // Both rules use the same background, so the frame and its buttons read as one block; for
    // example, CurrentStyle gives blue buttons with white text inside a blue frame. The run of
    // spaces only separates the two rules.
    return QStringLiteral("QPushButton{background-color: %1; color:%2;}").arg(QLatin1String(background), QLatin1String(color))
           + QString(38, QLatin1Char(' ')) + QStringLiteral("QFrame{background-color: %1;}").arg(QLatin1String(background));
}

} // namespace

QString WallAddWallBtn::CurrentStyle()
{
    return sheet("#0089fa", "#ffffff");
}

QString WallAddWallBtn::NormalStyle()
{
    return sheet("#263040", "#93a0b1");
}

WallAddWallBtn::WallAddWallBtn(const CVideoWallInfo& info, bool editable, QWidget* parent) : QWidget(parent)
{
    resize(245, 25);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(m_pFrame);
    auto* inner = new QHBoxLayout(m_pFrame);
    inner->setObjectName(QStringLiteral("horizontalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    inner->addLayout(row);
    m_pText = new QPushButton(m_pFrame);
    m_pText->setObjectName(QStringLiteral("btnText"));
    m_pText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pWall = new QPushButton(m_pFrame);
    m_pWall->setObjectName(QStringLiteral("btnWall"));
    m_pWall->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(m_pText);
    row->addWidget(m_pWall);
    // This connects on_btnText_clicked to btnText's clicked signal by object name, so it must run
    // while the button is still called btnText; the renaming below comes after it.
    QMetaObject::connectSlotsByName(this);

    // Laid out at the form's size, as the form's widgets are when the form is built.
    m_pText->ensurePolished();
    m_pWall->ensurePolished();
    outer->activate();
    m_oWallInfo = info;
    // ShowName elides to the text button's current width, which is why the layout is activated
    // first; a name wider than the button ends in an ellipsis, and the full name goes in the
    // tool-tip.
    ShowName();
    m_pWall->setObjectName(QStringLiteral("btnWallOperategrond1"));
    m_pText->setObjectName(QStringLiteral("btnWallOperategrond2"));
    m_pFrame->setObjectName(QStringLiteral("FrameWallAddWallBtn"));
    setStyleSheet(NormalStyle());

    // Both actions are created even when no menu is built, so SetEditActionVisible and the action
    // accessors work either way.
    m_pEdit = new QAction(tr("Edit"), this);
    connect(m_pEdit, &QAction::triggered, this, &WallAddWallBtn::onEditWall);
    m_pDelete = new QAction(tr("Delete"), this);
    connect(m_pDelete, &QAction::triggered, this, &WallAddWallBtn::onDelWall);
    if (editable) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("WallChangeMenu"));
        menu->addAction(m_pEdit);
        menu->addAction(m_pDelete);
        m_pWall->setMenu(menu);
    } else {
        // Without changes allowed, only the name button is left visible.
        m_pWall->hide();
    }
}

WallAddWallBtn::~WallAddWallBtn() = default;

void WallAddWallBtn::ShowName()
{
    const QString name = QString::fromStdString(m_oWallInfo.name);
    const QFontMetrics metrics(QApplication::font());
    m_pText->setText(metrics.elidedText(name, Qt::ElideRight, m_pText->width()));
    // The name is the operator's text: shown as plain text, never read as markup.
    m_pText->setToolTip(Qt::convertFromPlainText(name, Qt::WhiteSpaceNormal));
}

void WallAddWallBtn::SetEditActionVisible(bool visible)
{
    m_pEdit->setVisible(visible);
}

void WallAddWallBtn::AdjustSize()
{
    adjustSize();
}

void WallAddWallBtn::onEditWall()
{
    emit sig_EditWall(m_oWallInfo.wallId);
}

void WallAddWallBtn::onDelWall()
{
    // Only a reply of 1 from the message box deletes the wall; any other answer leaves it.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the video wall may affect existing services. Continue?")) == 1)
        emit sig_DelWall(m_oWallInfo.wallId);
}

void WallAddWallBtn::OnEditWallInfo(CVideoWallInfo info)
{
    m_oWallInfo = info;
    ShowName();
}

void WallAddWallBtn::on_btnText_clicked()
{
    emit sig_SelWall(m_oWallInfo);
}
