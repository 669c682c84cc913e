#include "uiseam.h"
#include <QDialog>

namespace {
UiSeam::Handler& currentHandler()
{
    static UiSeam::Handler handler;
    return handler;
}

// A copy, so that a handler may replace itself or ask again while it runs.
bool answer(const UiSeam::Request& request, UiSeam::Reply* reply)
{
    const UiSeam::Handler handler = currentHandler();
    if (!handler)
        return false;
    *reply = handler(request);
    return true;
}

QString fileDialog(UiSeam::Kind kind, QWidget* parent, const QString& caption, const QString& dir,
                   const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    UiSeam::Request request;
    request.kind = kind;
    request.parent = parent;
    request.text = caption;
    request.dir = dir;
    request.filter = filter;
    request.options = options;
    UiSeam::Reply reply;
    if (answer(request, &reply)) {
        if (selectedFilter && !reply.path.isEmpty())
            *selectedFilter = reply.selectedFilter;
        return reply.path;
    }
    switch (kind) {
    case UiSeam::SaveFileName:
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter, options);
    case UiSeam::OpenFileName:
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);
    default:
        return QFileDialog::getExistingDirectory(parent, caption, dir, options);
    }
}
} // namespace

UiSeam::Handler UiSeam::SetHandler(Handler handler)
{
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

bool UiSeam::HasHandler()
{
    return static_cast<bool>(currentHandler());
}

int UiSeam::Ask(QDialog* box, int boxType, const QString& text)
{
    Request request;
    request.kind = Question;
    request.parent = box ? box->parentWidget() : nullptr;
    request.dialog = box;
    request.boxType = boxType;
    request.text = text;
    Reply reply;
    if (answer(request, &reply))
        return reply.result;
    return box ? box->exec() : QDialog::Rejected;
}

int UiSeam::Exec(QDialog* dialog)
{
    Request request;
    request.kind = Dialog;
    request.parent = dialog ? dialog->parentWidget() : nullptr;
    request.dialog = dialog;
    request.text = dialog ? dialog->windowTitle() : QString();
    Reply reply;
    if (answer(request, &reply))
        return reply.result;
    return dialog ? dialog->exec() : QDialog::Rejected;
}

QString UiSeam::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                const QString& filter, QString* selectedFilter,
                                QFileDialog::Options options)
{
    return fileDialog(SaveFileName, parent, caption, dir, filter, selectedFilter, options);
}

QString UiSeam::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                const QString& filter, QString* selectedFilter,
                                QFileDialog::Options options)
{
    return fileDialog(OpenFileName, parent, caption, dir, filter, selectedFilter, options);
}

QString UiSeam::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                     QFileDialog::Options options)
{
    return fileDialog(ExistingDirectory, parent, caption, dir, QString(), nullptr, options);
}
