#pragma once
// (Named uiseam.h: a header named ui_*.h is taken for a generated form by AUTOUIC.)
// One place through which every modal question, modal dialog run and file or folder
// dialog of the program goes. Tests install a handler that answers without blocking
// and records what was asked; without a handler the real dialogs are shown.
#include <QFileDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <QFileDialog>

class QAction;
class QDialog;
class QMenu;
class QWidget;

class UiSeam
{
public:
    enum Kind
    {
        Question,       // a message box (MyMessagBox::ShowMessage); boxType and text set
        Dialog,         // any other modal dialog run through UiSeam::Exec
        SaveFileName,   // QFileDialog::getSaveFileName
        OpenFileName,   // QFileDialog::getOpenFileName
        ExistingDirectory, // QFileDialog::getExistingDirectory
        Menu,           // a context menu (UiSeam::ExecMenu); menu and pos set
        OpenFileNames   // QFileDialog::getOpenFileNames
    };

    struct Request
    {
        Kind kind = Question;
        QWidget* parent = nullptr;  // the dialog's parent, else the window that asked
        QDialog* dialog = nullptr; // Question and Dialog: the filled dialog, not yet shown
        int boxType = -1;          // Question: MSG_BOX_TYPE_E
        QString text;              // Question: the text; file dialogs: the caption
        QString dir;               // file dialogs: starting folder or file
        QString filter;            // file dialogs
        QFileDialog::Options options;
        QString defaultSuffix;     // SaveFileName: the suffix the dialog adds to a bare name
        QMenu* menu = nullptr;     // Menu: the filled menu, not yet shown
        QPoint pos;                // Menu: global position
    };

    struct Reply
    {
        int result = 0;         // Question and Dialog: QDialog::Accepted (1) or Rejected (0)
        QString path;           // file dialogs: the chosen path, empty when cancelled
        QStringList paths;      // OpenFileNames: the chosen paths, empty when cancelled
        QString selectedFilter; // file dialogs
        QAction* action = nullptr; // Menu: the chosen action (triggered as the menu would), none when dismissed
    };

    using Handler = std::function<Reply(const Request&)>;

    // Installs a handler (an empty one restores the real dialogs); returns the previous one.
    static Handler SetHandler(Handler handler);
    static bool HasHandler();

    // Installs a handler for the lifetime of the object, then restores the previous one.
    class Scoped
    {
    public:
        explicit Scoped(Handler handler) : m_previous(SetHandler(std::move(handler))) {}
        ~Scoped() { SetHandler(std::move(m_previous)); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Handler m_previous;
    };

    // A message box question: the handler answers, else box->exec() runs.
    static int Ask(QDialog* box, int boxType, const QString& text);
    // A modal dialog: the handler answers, else dialog->exec() runs.
    static int Exec(QDialog* dialog);
    // A context menu at a global position: the handler picks the action (which is then
    // triggered), else menu->exec(pos) runs. Returns the chosen action, null when dismissed.
    static QAction* ExecMenu(QMenu* menu, const QPoint& pos);
    // Makes the dialog a transient child of the window that asks (its parent's window, the
    // running modal dialog or the active window) and raises it over that window whenever it is
    // shown; Ask and Exec do this themselves. Returns the asking window.
    static QWidget* PlaceOver(QDialog* dialog);

    static QString GetSaveFileName(QWidget* parent, const QString& caption = QString(),
                                   const QString& dir = QString(), const QString& filter = QString(),
                                   QString* selectedFilter = nullptr,
                                   QFileDialog::Options options = QFileDialog::Options());
    // The same with a suffix that the dialog adds to a name typed without one.
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, const QString& defaultSuffix);
    static QString GetOpenFileName(QWidget* parent, const QString& caption = QString(),
                                   const QString& dir = QString(), const QString& filter = QString(),
                                   QString* selectedFilter = nullptr,
                                   QFileDialog::Options options = QFileDialog::Options());
    static QStringList GetOpenFileNames(QWidget* parent, const QString& caption = QString(),
                                        const QString& dir = QString(), const QString& filter = QString());
    static QString GetExistingDirectory(QWidget* parent, const QString& caption = QString(),
                                        const QString& dir = QString(),
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);
};
