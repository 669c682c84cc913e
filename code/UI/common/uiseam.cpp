/*
 * Routes modal questions, dialog runs, context menus and file dialogs through one process-wide
 * handler. Each entry point fills a Request; if a handler is installed, its Reply is returned and
 * nothing is shown, otherwise the real Qt dialog or menu runs. The handler lives in a
 * function-local static, so SetHandler and Scoped swap it for every caller at once. Ask and Exec
 * first place the dialog over the asking window (transient parent plus a raise-on-show filter), so
 * the handler and the real exec see the same parent.
 */
#include "uiseam.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {
UiSeam::Handler& currentHandler()
{
    // Constructed on first use and shared by every call; an empty std::function means no handler
    // is installed.
    static UiSeam::Handler handler;
    return handler;
}

// A copy, so that a handler may replace itself or ask again while it runs.
bool answer(const UiSeam::Request& request, UiSeam::Reply* reply)
{
    const UiSeam::Handler handler = currentHandler();
    // With no handler, reply is left untouched and the caller falls back to the real dialog.
    if (!handler)
        return false;
    *reply = handler(request);
    return true;
}

// Raises the dialog above its window each time it is shown: without a window manager
// nothing else would stack it over the window that asked.
class RaiseOnShow : public QObject
{
public:
    // Parented to the dialog, so the filter is deleted with it. The object name lets placeOver
    // find an existing filter instead of installing a second one.
    explicit RaiseOnShow(QDialog* dialog) : QObject(dialog) { setObjectName(QStringLiteral("UiSeamRaiseOnShow")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reacts only to Show events of its own dialog. Returning false lets the dialog still
        // handle the event normally.
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* dialog = static_cast<QDialog*>(watched);
            dialog->raise();
            dialog->activateWindow();
        }
        return false;
    }
};

// The window that asks: the dialog's own parent's window, else the running modal dialog,
// else the active window, else the window holding the focus.
QWidget* askingWindow(QDialog* dialog)
{
    // A dialog with a parent widget always uses that parent's top-level window, whether or not it
    // is visible.
    if (QWidget* parent = dialog->parentWidget())
        return parent->window();
    // Rejects null, the dialog itself and hidden widgets, and maps an accepted widget to its
    // top-level window. For example, when the dialog is already the active modal widget, it is
    // skipped.
    const auto usable = [dialog](QWidget* w) { return w && w != dialog && w->isVisible() ? w->window() : nullptr; };
    if (QWidget* w = usable(QApplication::activeModalWidget()))
        return w;
    if (QWidget* w = usable(QApplication::activeWindow()))
        return w;
    QWidget* focus = QApplication::focusWidget();
    // Null when nothing has focus or the focus window fails the same checks.
    return usable(focus ? focus->window() : nullptr);
}

// Makes the dialog a transient child of the asking window and raised over it when shown.
QWidget* placeOver(QDialog* dialog)
{
    if (!dialog)
        return nullptr;
    QWidget* asker = askingWindow(dialog);
    if (asker && asker->windowHandle()) {
        // Forces creation of the native window so that windowHandle() is non-null for a dialog not
        // yet shown; without a QWindow there is nothing to set a transient parent on.
        dialog->winId();
        if (QWindow* handle = dialog->windowHandle())
            handle->setTransientParent(asker->windowHandle());
    }
    // Looks only at direct children with the filter's name, so repeated calls leave exactly one
    // filter installed.
    if (!dialog->findChild<RaiseOnShow*>(QStringLiteral("UiSeamRaiseOnShow"), Qt::FindDirectChildrenOnly))
        dialog->installEventFilter(new RaiseOnShow(dialog));
    // May be null when no window qualifies; the transient parent then stays unset.
    return asker;
}

QString fileDialog(UiSeam::Kind kind, QWidget* parent, const QString& caption, const QString& dir,
                   const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    // Shared by the save, open and folder pickers: one Request, then either the handler's reply or
    // the static QFileDialog getter that matches kind.
    UiSeam::Request request;
    request.kind = kind;
    request.parent = parent;
    request.text = caption;
    request.dir = dir;
    request.filter = filter;
    request.options = options;
    UiSeam::Reply reply;
    if (answer(request, &reply)) {
        // The caller's filter is overwritten only when the handler returned a path, so a cancelled
        // reply keeps the caller's value.
        if (selectedFilter && !reply.path.isEmpty())
            *selectedFilter = reply.selectedFilter;
        return reply.path;
    }
    switch (kind) {
    case UiSeam::SaveFileName:
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter, options);
    case UiSeam::OpenFileName:
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);
    // ExistingDirectory and any other kind end here; filter and selectedFilter are not passed on.
    default:
        return QFileDialog::getExistingDirectory(parent, caption, dir, options);
    }
}
} // namespace

QWidget* UiSeam::PlaceOver(QDialog* dialog)
{
    return placeOver(dialog);
}

UiSeam::Handler UiSeam::SetHandler(Handler handler)
{
    // The old handler is moved out before the new one is installed; Scoped stores this value to
    // restore it on destruction.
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
    QWidget* asker = placeOver(box);
    Request request;
    request.kind = Question;
    // The box's own parent widget if it has one, else the asking window found by placeOver
    // (possibly null).
    request.parent = box && box->parentWidget() ? box->parentWidget() : asker;
    request.dialog = box;
    request.boxType = boxType;
    request.text = text;
    Reply reply;
    if (answer(request, &reply))
        return reply.result;
    // A null box has nothing to run, so the question counts as Rejected.
    return box ? box->exec() : QDialog::Rejected;
}

int UiSeam::Exec(QDialog* dialog)
{
    QWidget* asker = placeOver(dialog);
    Request request;
    request.kind = Dialog;
    request.parent = dialog && dialog->parentWidget() ? dialog->parentWidget() : asker;
    request.dialog = dialog;
    // The window title is the only text a generic dialog offers the handler.
    request.text = dialog ? dialog->windowTitle() : QString();
    Reply reply;
    if (answer(request, &reply))
        return reply.result;
    return dialog ? dialog->exec() : QDialog::Rejected;
}

QAction* UiSeam::ExecMenu(QMenu* menu, const QPoint& pos)
{
    Request request;
    request.kind = Menu;
    // Menus are not placed over a window; the request carries only the menu's own parent widget.
    request.parent = menu ? menu->parentWidget() : nullptr;
    request.menu = menu;
    request.pos = pos;
    request.text = menu ? menu->title() : QString();
    Reply reply;
    if (answer(request, &reply)) {
        // Only an enabled action is triggered, matching a menu, where a disabled item cannot be
        // chosen. The action is returned either way.
        if (reply.action && reply.action->isEnabled())
            reply.action->trigger();
        return reply.action;
    }
    return menu ? menu->exec(pos) : nullptr;
}

QString UiSeam::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                const QString& filter, QString* selectedFilter,
                                QFileDialog::Options options)
{
    return fileDialog(SaveFileName, parent, caption, dir, filter, selectedFilter, options);
}

QString UiSeam::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                const QString& filter, const QString& defaultSuffix)
{
    // Builds its own request with defaultSuffix set. Without a handler it uses a QFileDialog
    // object, since the static getters take no suffix; no selected filter is reported.
    UiSeam::Request request;
    request.kind = SaveFileName;
    request.parent = parent;
    request.text = caption;
    request.dir = dir;
    request.filter = filter;
    request.defaultSuffix = defaultSuffix;
    UiSeam::Reply reply;
    if (answer(request, &reply))
        return reply.path;
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancelling, or accepting with no selection, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString UiSeam::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                const QString& filter, QString* selectedFilter,
                                QFileDialog::Options options)
{
    return fileDialog(OpenFileName, parent, caption, dir, filter, selectedFilter, options);
}

QStringList UiSeam::GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    Request request;
    request.kind = OpenFileNames;
    request.parent = parent;
    request.text = caption;
    request.dir = dir;
    request.filter = filter;
    Reply reply;
    if (answer(request, &reply))
        return reply.paths;
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString UiSeam::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                     QFileDialog::Options options)
{
    // Folder pickers take no filter and report no selected filter.
    return fileDialog(ExistingDirectory, parent, caption, dir, QString(), nullptr, options);
}
