/*
 * Thin wrappers over the shared message box, pop-up window and result-code text singletons. YesNo
 * is true only when the box returns 1, and ResetTexts drops the box and rebuilds the texts.
 */
#include "shell_msg.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"

namespace ShellMsg {

void Ok(const QString& text)
{
    MyMessagBox::ShowMessage(MSG_BOX_OK, text);
}

bool YesNo(const QString& text)
{
    return MyMessagBox::ShowMessage(MSG_BOX_YES_NO, text) == 1;
}

void Info(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, text));
}

QString ErrorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

void ResetTexts()
{
    MyMessagBox::DelInstance();
    TxtErrCode::Rebuild();
}

} // namespace ShellMsg
