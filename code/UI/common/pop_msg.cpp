#include "pop_msg.h"
#include <QApplication>
#include <QFontMetrics>
#include <QTime>

namespace {
// The longest text kept, in pixels of the application font: about nine lines of the pop-up
// window, which grows to show the whole text.
constexpr int kMaxTextWidth = 2160;
} // namespace

PopMsg::PopMsg(int type_, const QString& text_, const QByteArray& path_, int taskType_, const QByteArray& file_)
    : type(type_), time(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))), path(path_),
      taskType(taskType_), file(file_)
{
    text = QFontMetrics(QApplication::font()).elidedText(text_, Qt::ElideRight, kMaxTextWidth);
}
