/*
 * Builds the Copy To dialog around a RecPlanCopyPanel with OK and Cancel buttons. The constructor
 * stores the source devices in the panel's static list and then asks the tree to refresh, so the
 * filter sees them. OK closes the dialog only when at least one channel is checked, and the caller
 * reads the ticked ids through GetCheckedChannels once exec returns.
 */
#include "recplan_copy_to.h"
#include "pop_info.h"
#include "recplan_copy_panel.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RecPlanCopyTo::RecPlanCopyTo(const QList<qint64>& sourceDevices, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("RecPlanCopyTo"));
    resize(305, 495);
    setWindowTitle(tr("Copy To"));
    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setContentsMargins(11, 11, 11, 11);
    verticalLayout_2->addSpacing(30);
    auto* verticalLayout = new QVBoxLayout;
    oGroupPanel = new RecPlanCopyPanel(this);
    oGroupPanel->setObjectName(QStringLiteral("oGroupPanel"));
    oGroupPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(oGroupPanel);
    verticalLayout_2->addLayout(verticalLayout);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->addStretch();
    btnOk = new QPushButton(tr("OK"), this);
    btnCancel = new QPushButton(tr("Cancel"), this);
    horizontalLayout->addWidget(btnOk);
    horizontalLayout->addWidget(btnCancel);
    verticalLayout_2->addLayout(horizontalLayout);
    connect(btnOk, &QPushButton::clicked, this, &RecPlanCopyTo::on_btnOk_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &RecPlanCopyTo::on_btnCancel_clicked);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // This must come before RefreshTreeLater, because the panel's filter reads this list and hides
    // every channel while it is empty. The list stays set after the dialog closes.
    RecPlanCopyPanel::s_sourceDevices = sourceDevices;
    oGroupPanel->RefreshTreeLater();
    btnOk->setObjectName(QStringLiteral("btnPublic"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

RecPlanCopyTo::~RecPlanCopyTo() = default;

void RecPlanCopyTo::on_btnOk_clicked()
{
    QList<qint64> ids;
    oGroupPanel->GetCheckedChannels(ids, false);
    if (ids.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a record.")));
        return;
    }
    accept();
}

void RecPlanCopyTo::on_btnCancel_clicked()
{
    reject();
}

void RecPlanCopyTo::GetCheckedChannels(QList<qint64>& ids)
{
    ids.clear();
    QList<qint64> checked;
    oGroupPanel->GetCheckedChannels(checked, false);
    // Keeps the first occurrence of each id in the panel's order, so 7, 9, 7 becomes 7, 9.
    for (qint64 id : checked)
        if (!ids.contains(id))
            ids.append(id);
}
