/*
 * VideoPlayStatus keeps its state in public flags and a public form. Only the setters and
 * OnTimeOut relayout, so writing a flag directly changes nothing on screen until the next setter
 * call or OnTimeOut.
 */
#pragma once
// Strip of 16-pixel indicators in a pane's top right corner: instant playback, paused,
// recording, two-way audio, and the pane's close button.
#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

class Ui_VideoPlayStatus
{
public:
    QLabel* labelInstant = nullptr;
    QLabel* labelPauseing = nullptr;
    QLabel* labelRecStatus = nullptr;
    QLabel* labelIntercom = nullptr;
    QPushButton* btnClose = nullptr;
    void setupUi(QWidget* w);
};

class VideoPlayStatus : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPlayStatus(QWidget* parent = nullptr);
    ~VideoPlayStatus() override;

    void SetLocalRec(bool on);
    void SetCentralRec(bool on);
    void SetPaused(bool on);
    void SetInstant(bool on);
    void SetIntercomShown(bool on);
    void SetCloseVisible(bool on);
    // Reads the flag, not the button's visibility.
    bool IsCloseVisible() const { return bShowClose; }

    Ui_VideoPlayStatus* ui = nullptr;

    bool bShowClose = false;
    // bLocalRec and bCentralRec share one recording indicator.
    bool bLocalRec = false;
    bool bCentralRec = false;
    bool bPaused = false;
    bool bInstant = false;
    bool bIntercom = false;

signals:
    void size_changed();
    void setCtrlPanel();

public slots:
    // Shows or hides the close button and the strip from the flags, then relayouts.
    void OnTimeOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Relayout();

    QMovie* m_recMovie = nullptr;
    QMovie* m_pauseMovie = nullptr;
    QMovie* m_intercomMovie = nullptr;
};
