/*
 * Builds the Add Tag dialog in code: a frameless tool window with a title bar, a centred form
 * holding a disabled time field and a name edit, and OK and Cancel buttons at the bottom.
 * SetTagInfo fills both fields before the dialog is shown, and showEvent then moves focus to the
 * name edit. OK accepts only when the name is non-empty. Otherwise a pop-up asks for a name and
 * the dialog stays open. Cancel and the title bar's close signal both just close it, and the
 * caller reads the result back with GetTagName.
 */
#include "playback_custom_tag.h"
#include "CCommonUtil.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "widget_title.h"
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QShowEvent>

PlaybackCustomTag::PlaybackCustomTag(QWidget* parent) : QDialog(parent)
{
    // The struct only holds pointers; every widget below is created with a parent inside this
    // dialog, so Qt's parent chain owns the widgets and the destructor frees just the struct.
    ui = new PlaybackCustomTagUi;
    setObjectName(QStringLiteral("PlaybackCustomTag"));
    resize(389, 176);
    setWindowTitle(QString());
    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui->widgetTitle = new WidgetTitle(this);
    ui->widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    verticalLayout_2->addWidget(ui->widgetTitle);

    ui->frame_center = new QFrame(this);
    ui->frame_center->setObjectName(QStringLiteral("frame_center"));
    ui->frame_center->setFrameShape(QFrame::StyledPanel);
    ui->frame_center->setFrameShadow(QFrame::Raised);
    auto* verticalLayout_3 = new QVBoxLayout(ui->frame_center);
    auto* verticalLayout = new QVBoxLayout;
    // Expanding spacers above and below, and to the left and right, keep the form centred as the
    // dialog grows.
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* formLayout = new QFormLayout;
    formLayout->setHorizontalSpacing(20);
    ui->label = new QLabel(tr("Tag time"), ui->frame_center);
    ui->lineEdit_tagTime = new QLineEdit(ui->frame_center);
    ui->lineEdit_tagTime->setObjectName(QStringLiteral("lineEdit_tagTime"));
    ui->lineEdit_tagTime->setMinimumWidth(200);
    ui->label_2 = new QLabel(tr("Tag Name"), ui->frame_center);
    ui->lineEdit_tagName = new CustomEdit(ui->frame_center);
    ui->lineEdit_tagName->setObjectName(QStringLiteral("lineEdit_tagName"));
    formLayout->addRow(ui->label, ui->lineEdit_tagTime);
    formLayout->addRow(ui->label_2, ui->lineEdit_tagName);
    horizontalLayout->addLayout(formLayout);
    horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_3->addLayout(verticalLayout);
    // Stretch 1 gives the centre frame all extra height, while the bottom bar keeps its natural
    // height.
    verticalLayout_2->addWidget(ui->frame_center, 1);

    ui->frame_bottom = new QFrame(this);
    ui->frame_bottom->setObjectName(QStringLiteral("frame_bottom"));
    ui->frame_bottom->setFrameShape(QFrame::StyledPanel);
    ui->frame_bottom->setFrameShadow(QFrame::Raised);
    auto* horizontalLayout_2 = new QHBoxLayout(ui->frame_bottom);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->btnOK = new QPushButton(tr("OK"), ui->frame_bottom);
    ui->btnCancel = new QPushButton(tr("Cancel"), ui->frame_bottom);
    horizontalLayout_2->addWidget(ui->btnOK);
    horizontalLayout_2->addWidget(ui->btnCancel);
    verticalLayout_2->addWidget(ui->frame_bottom);

    // No BypassWindowManagerHint: on X11 it leaves the dialog without keyboard focus.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The time comes only from SetTagInfo; disabling the field keeps the user from changing it.
    ui->lineEdit_tagTime->setEnabled(false);
    ui->lineEdit_tagName->SetRule(EDIT_RULE_ANY, 12, 1);
    ui->widgetTitle->HideMaxButton();
    ui->widgetTitle->SetTitle(tr("Add Tag"));
    connect(ui->btnOK, &QPushButton::clicked, this, &PlaybackCustomTag::OnBtnOk);
    connect(ui->btnCancel, &QPushButton::clicked, this, &PlaybackCustomTag::OnCancel);
    // Closing from the title bar takes the same path as the Cancel button.
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &PlaybackCustomTag::OnCancel);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
}

PlaybackCustomTag::~PlaybackCustomTag()
{
    // Frees only the pointer struct; the widgets are children of the dialog and are deleted with
    // it.
    delete ui;
}

void PlaybackCustomTag::SetTagInfo(const QString& name, N_TIME_T time)
{
    // The name is prefilled, so a caller can offer a suggested name that the user may edit.
    ui->lineEdit_tagTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(time)));
    ui->lineEdit_tagName->setText(name);
}

void PlaybackCustomTag::GetTagName(QString& out) const
{
    out = ui->lineEdit_tagName->text();
}

void PlaybackCustomTag::OnBtnOk()
{
    // Only an empty string blocks accepting: text made of spaces counts as a name.
    if (!ui->lineEdit_tagName->text().isEmpty()) {
        accept();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the tag name.")));
}

void PlaybackCustomTag::OnCancel()
{
    // close() on a visible QDialog goes through reject(), so exec() returns Rejected.
    close();
}

void PlaybackCustomTag::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base showEvent so the window is already shown when the name edit takes focus,
    // and the user can type at once.
    ui->lineEdit_tagName->setFocus(Qt::OtherFocusReason);
}
