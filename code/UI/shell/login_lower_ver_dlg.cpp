/*
 * Builds the fixed-size "Version" dialog: four wrapped message labels above a framed row of
 * Download, Continue and Cancel buttons. Each button ends the dialog with its own result, Download
 * 0, Continue 1 and Cancel 2. Escape and any other reject go through OnCloseWindow, like Cancel,
 * so a caller reading the result of exec() gets 2 for all of them.
 */
#include "login_lower_ver_dlg.h"
#include "shell_about_dlg.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LoginLowerVerDlg::LoginLowerVerDlg(QWidget* parent) : DialogEx(parent)
{
    SetTitle(tr("Version"));
    setFixedSize(402, 280);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 30, 0, 0);
    auto* body = new QWidget(this);
    outer->addWidget(body);
    auto* layout = new QVBoxLayout(body);
    // The first message puts AboutDlg::BuildName() in place of %1; the other three explain the
    // buttons below.
    const QString texts[] = {tr("A new VMS version (%1) is available. Please upgrade.").arg(AboutDlg::BuildName()),
                             tr("Click Continue to ignore and continue to log in."), tr("Click Cancel to quit."),
                             tr("Click Download to get a lower version of client software that matches the current VMS device.")};
    for (const QString& t : texts) {
        auto* l = new QLabel(t, body);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    layout->addStretch();
    auto* frame = new QFrame(body);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout(frame);
    auto* btnDownload = new QPushButton(tr("Download"), frame);
    auto* btnContinue = new QPushButton(tr("Continue"), frame);
    auto* btnCancel = new QPushButton(tr("Cancel"), frame);
    // These object names are what style sheets can select on; nothing in this file reads them.
    btnDownload->setObjectName(QStringLiteral("btnStep"));
    btnContinue->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnContinue);
    buttons->addWidget(btnCancel);
    layout->addWidget(frame);
    connect(btnDownload, &QPushButton::clicked, this, &LoginLowerVerDlg::on_btnDownload_clicked);
    connect(btnContinue, &QPushButton::clicked, this, &LoginLowerVerDlg::on_btnContinue_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &LoginLowerVerDlg::on_btnCancel_clicked);
}

void LoginLowerVerDlg::on_btnDownload_clicked() { done(0); }
void LoginLowerVerDlg::on_btnContinue_clicked() { done(1); }
void LoginLowerVerDlg::on_btnCancel_clicked() { OnCloseWindow(); }
// Cancel and reject both come here, so every way of closing without Download or Continue gives 2.
void LoginLowerVerDlg::OnCloseWindow() { done(2); }
// QDialog calls reject for Escape; routing it through OnCloseWindow keeps the result at 2 rather
// than QDialog's own Rejected value.
void LoginLowerVerDlg::reject() { OnCloseWindow(); }
