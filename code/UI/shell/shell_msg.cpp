#include "shell_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QMessageBox>

namespace {
// Box types as the common message box numbers them.
constexpr int kBoxYesNo = 1;
constexpr int kBoxOk = 2;

int ask(int type, const QString& text)
{
    QMessageBox box(QMessageBox::Information, QString(), text,
                    type == kBoxYesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    const int r = UiSeam::Ask(&box, type, text);
    return (r == 1 || r == QMessageBox::Yes || r == QMessageBox::Ok) ? 1 : 0;
}
} // namespace

namespace ShellMsg {

void Ok(const QString& text)
{
    ask(kBoxOk, text);
}

bool YesNo(const QString& text)
{
    return ask(kBoxYesNo, text) == 1;
}

void Info(const QString& text)
{
    ask(kBoxOk, text);
}

QString ErrorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

void ResetTexts()
{
    TxtErrCode::Rebuild();
}

} // namespace ShellMsg
