#pragma once
// Small frameless floating window: a title bar over one video pane dialog, for previews.
#include <QWidget>
#include <functional>
#include <QString>
#include <QWidget>

class QDialog;
class WidgetTitle;

class WidgetForm : public QWidget
{
    Q_OBJECT
public:
    // Makes the pane dialog of a new window (live or recording, parent = the window). The video
    // area installs one that makes its VideoPlayDlg; until then a stand-in pane is made.
    using PlayDlgCreator = std::function<QDialog*(bool live, QWidget* parent)>;
    static void SetPlayDlgCreator(PlayDlgCreator creator);

    WidgetForm(bool live, QWidget* parent = nullptr);

    QDialog* GetPlayDlg() const;
    void SetTitle(const QString& title);
    QString GetTitle() const;

    long long key = -1; // identifier of what the window shows, set by its owner

signals:
    void wdtClosedSelf(WidgetForm*);
    void closePlayView();

private slots:
    void maxWdtSlot();
    void closeWdtSlot();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WidgetTitle* m_pTitle = nullptr;
    QDialog* m_pPlayDlg = nullptr;
    bool m_bMaximized = false;
};
