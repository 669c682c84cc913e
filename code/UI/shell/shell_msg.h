#pragma once
// The shell's questions and messages, all through the common message box and pop-up window.
#include <QString>

class QWidget;

namespace ShellMsg {
// Message box with an OK button.
void Ok(const QString& text);
// Yes/No question in the message box; true for Yes.
bool YesNo(const QString& text);
// Information message in the pop-up message window.
void Info(const QString& text);
// Text of a result code.
QString ErrorText(int code);
// Forgets the message box and the result-code texts (built again in a new language).
void ResetTexts();
} // namespace ShellMsg
