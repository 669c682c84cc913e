/*
 * Builds the shared tree dialog form with a CollChnPanel in its frame. OK gathers the panel's
 * checked channels and, only when there are between one and kMaxChannels, emits add_channels for
 * the folder given at construction before closing with accept.
 */
#include "tree_add_channel_dialog.h"
#include "tree_coll_chn_panel.h"
#include "tree_dialog_form.h"
#include "tree_model.h"
#include "tree_pop.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AddChannelDialog::AddChannelDialog(ORG_ID folder, int useType, QWidget* parent) : DialogEx(parent)
{
    ui = new TreeDialogForm;
    ui->setupUi(this);
    m_pPanel = new CollChnPanel(ui->frame);
    m_pPanel->setObjectName(QStringLiteral("oChannel"));
    ui->verticalLayout_4->addWidget(m_pPanel);
    setWindowTitle(tr("Select Channels"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    // SetUseType reloads the panel's tree, so the channels listed follow useType.
    m_pPanel->SetUseType(useType);
    m_lOrgId = folder;
    connect(ui->btnCancel, &QPushButton::clicked, this, &AddChannelDialog::OnCancel);
    connect(ui->btnOK, &QPushButton::clicked, this, &AddChannelDialog::OnAddItem);
}

AddChannelDialog::~AddChannelDialog()
{
    delete ui;
}

void AddChannelDialog::OnCancel()
{
    reject();
}

void AddChannelDialog::OnAddItem()
{
    QList<qint64> ids;
    m_pPanel->GetCheckedChannels(ids, true);
    if (ids.isEmpty()) {
        TreePop::Show(0, tr("Please select at least one item."));
        return;
    }
    // E.g. 1025 checked channels show the message and leave the dialog open with its checks
    // intact.
    if (ids.size() > kMaxChannels) {
        TreePop::Show(0, tr("Up to %1 channels are allowed.").arg(kMaxChannels));
        return;
    }
    emit add_channels(m_lOrgId, ids);
    accept();
}
