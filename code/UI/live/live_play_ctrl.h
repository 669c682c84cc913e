#pragma once
// The bar of buttons under the live grid: layout, save view, close all, snapshot all,
// sequence steps and full screen. The live page connects the buttons.
#include "video_defs.h"
#include <QElapsedTimer>
#include <QWidget>

class PlayCtrlLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace Ui {
struct LivePlayCtrl
{
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnLayout = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QLabel* divider = nullptr;
    QPushButton* btnStop = nullptr;
    QLabel* divider_1 = nullptr;
    QPushButton* btnSnapAll = nullptr;
    QLabel* divider_2 = nullptr;
    QPushButton* btnPause = nullptr;
    QPushButton* btnResume = nullptr;
    QLabel* divider_3 = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QLabel* divider_4 = nullptr;
    QLabel* divider_5 = nullptr;
    QPushButton* btnFull = nullptr;

    void setupUi(QWidget* bar);
};
} // namespace Ui

class LivePlayCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit LivePlayCtrl(QWidget* parent = nullptr);
    ~LivePlayCtrl() override;

    // Full-screen look of the full-screen button (checked, tool tip).
    void SetFullScreen(bool full);
    // The four sequence buttons: enabled together; paused offers Resume instead of Pause.
    void UpdateSeqButtons(bool enabled, bool paused);

    // The buttons and the layout chooser (made when first needed), for the page's connections.
    const Ui::LivePlayCtrl* Form() const { return ui; }
    PlayCtrlLayout* LayoutChooser() const;
    bool IsLayoutChooserOpen() const;
    bool IsPaused() const { return m_bPaused; }

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A layout picked in the chooser.
    void layout_chosen(VIDEO_LAYOUT_E layout);

private slots:
    void on_btnLayout_clicked();
    void on_btnPause_clicked();
    void on_btnResume_clicked();

private:
    Ui::LivePlayCtrl* ui = nullptr;
    PlayCtrlLayout* m_pLayout = nullptr;
    bool m_bPaused = false;
    // When the chooser last closed because it lost activation (a click on the layout button
    // takes the activation first, and is then the click that closes it).
    QElapsedTimer m_chooserDeactivated;
};
