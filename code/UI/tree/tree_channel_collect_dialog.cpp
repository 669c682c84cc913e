/*
 * Shows a CollectPanel without its button bar so the user picks a folder. OK emits add_one_chn,
 * wired to the panel's OnAddOneChn, which adds the channel to the selected folder; then the dialog
 * ends with 1. Cancel ends it with 0.
 */
#include "tree_channel_collect_dialog.h"
#include "tree_collect_panel.h"
#include "tree_dialog_form.h"
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

ChannelCollectDialog::ChannelCollectDialog(CHN_ID chn, int caller, QWidget* parent) : DialogEx(parent)
{
    ui = new TreeDialogForm;
    ui->setupUi(this);
    m_pCollect = new CollectPanel(ui->frame);
    m_pCollect->setObjectName(QStringLiteral("oCollect"));
    ui->verticalLayout_4->addWidget(m_pCollect);
    setWindowTitle(tr("Select Favorites"));
    // Must come before HideButtonBar, whose ResetModel loads the tree with the use type stored
    // here.
    m_pCollect->SetUseType(caller);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    m_pCollect->HideButtonBar();
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    connect(ui->btnCancel, &QPushButton::clicked, this, &ChannelCollectDialog::OnCancel);
    connect(ui->btnOK, &QPushButton::clicked, this, &ChannelCollectDialog::OnAddItem);
    connect(this, &ChannelCollectDialog::add_one_chn, m_pCollect, &CollectPanel::OnAddOneChn);
    m_lChnId = chn;
}

ChannelCollectDialog::~ChannelCollectDialog()
{
    delete ui;
}

void ChannelCollectDialog::OnCancel()
{
    done(0);
}

void ChannelCollectDialog::OnAddItem()
{
    emit add_one_chn(m_lChnId);
    done(1);
}
