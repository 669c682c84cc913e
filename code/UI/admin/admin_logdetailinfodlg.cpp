/*
 * Builds the dialog in code. A grid of label and field pairs for username, log time and
 * description sits above a right-aligned Close button. Every field is disabled, so the text can be
 * read but not changed. The fields stay empty until SetLogInfo fills them.
 */
#include "admin_logdetailinfodlg.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

LogDetailInfoDlg::LogDetailInfoDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("LogDetailInfoDlg"));
    resize(412, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(15, 40, 15, 12);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    userNameEdit = new QLineEdit(this);
    userNameEdit->setObjectName(QStringLiteral("userNameEdit"));
    logTimeEdit = new QLineEdit(this);
    logTimeEdit->setObjectName(QStringLiteral("logTimeEdit"));
    detailEdit = new QTextEdit(this);
    detailEdit->setObjectName(QStringLiteral("detailEdit"));
    // Together with setPlainText in SetLogInfo, markup in a description is shown as typed.
    detailEdit->setAcceptRichText(false);
    // The casts give the braced list a single element type, so one loop can disable all three
    // fields and set their width.
    for (QWidget* w : {static_cast<QWidget*>(userNameEdit), static_cast<QWidget*>(logTimeEdit),
                       static_cast<QWidget*>(detailEdit)}) {
        w->setEnabled(false);
        w->setMinimumWidth(250);
    }
    // The stretch under the label keeps "Description" at the top of its row, beside the taller
    // text field.
    auto* descLabel = new QVBoxLayout;
    descLabel->addWidget(new QLabel(tr("Description"), this));
    descLabel->addStretch(1);
    grid->addWidget(new QLabel(tr("Username"), this), 0, 0);
    grid->addWidget(userNameEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Log Time"), this), 1, 0);
    grid->addWidget(logTimeEdit, 1, 1);
    grid->addLayout(descLabel, 2, 0);
    grid->addWidget(detailEdit, 2, 1);
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    pushButton = new QPushButton(tr("Close"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    buttons->addWidget(pushButton);
    outer->addLayout(buttons);
    // The connection is made by pointer, so renaming the button below does not affect it.
    connect(pushButton, &QPushButton::clicked, this, &LogDetailInfoDlg::on_pushButton_clicked);

    // The object names set above are replaced here by shared names, and both line edits then carry
    // the same one.
    pushButton->setObjectName(QStringLiteral("btnPublic"));
    userNameEdit->setObjectName(QStringLiteral("editPublic"));
    logTimeEdit->setObjectName(QStringLiteral("editPublic"));
    setWindowTitle(tr("Log Details"));
    SetTitle(windowTitle());
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

LogDetailInfoDlg::~LogDetailInfoDlg() = default;

void LogDetailInfoDlg::SetLogInfo(const QString& time, const QString& user, const QString& description)
{
    m_time = time;
    m_user = user;
    m_description = description;
    logTimeEdit->setText(time);
    userNameEdit->setText(user);
    // Names and descriptions come from outside: never read as rich text.
    detailEdit->setPlainText(description);
}

void LogDetailInfoDlg::on_pushButton_clicked()
{
    close();
}
