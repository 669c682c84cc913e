#include "wall_splitdlg.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WallSplitDlg::WallSplitDlg(const CVideoWallScene& scene, int mode, QWidget* parent)
    : DialogEx(parent), m_oScene(scene), m_nMode(mode)
{
    setWindowTitle(tr("Splice Screens"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addStretch();
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    ok->setObjectName(QStringLiteral("btnOk"));
}

WallSplitDlg::~WallSplitDlg() = default;

void WallSplitDlg::on_btnOK_clicked()
{
    accept();
}

void WallSplitDlg::on_btnCancel_clicked()
{
    reject();
}
