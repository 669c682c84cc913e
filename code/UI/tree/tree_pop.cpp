/*
 * Posts tree-panel messages to the shared pop-up window, turning service result codes into failure
 * text.
 */
#include "tree_pop.h"
#include "pop_info.h"
#include "txt_errcode.h"

namespace TreePop {

void Show(int kind, const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text, QByteArray(), -1, QByteArray()));
}

void ShowError(int code)
{
    Show(0, TxtErrCode::GetInstance()->GetText(code));
}

} // namespace TreePop
