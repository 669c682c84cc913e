/*
 * Declares the stream statistics window. Ui_VideoCameraInfo holds the labels and buttons that
 * setupUi builds on a given widget. VideoCameraInfo keeps the channel, window handle, pane and
 * play type passed to SetPaneInfo, and owns a QTimer that RefreshTimer exposes. Its static helpers
 * turn a window handle or an encode code into display text.
 */
#pragma once
// Floating window with the live stream statistics of one pane, refreshed every two seconds.
#include <QWidget>
#include "svc_types.h"

class DialogTitle;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class Ui_VideoCameraInfo
{
public:
    DialogTitle* widgetTitle = nullptr;
    QWidget* widget = nullptr;
    QLabel* labFrameRate = nullptr;
    QLabel* labResolution = nullptr;
    QLabel* labBitRate = nullptr;
    QLabel* labEncForm = nullptr;
    QFrame* frame = nullptr;
    QLabel* labPLR = nullptr;
    QPushButton* btnResetPLR = nullptr;
    QPushButton* btnCloseDlg = nullptr;
    void setupUi(QWidget* w);
};

class VideoCameraInfo : public QWidget
{
    Q_OBJECT
public:
    explicit VideoCameraInfo(QWidget* parent = nullptr);
    ~VideoCameraInfo() override;

    void SetPaneInfo(CHN_ID channel, N_HWND window, int pane, int playType);

    // These are static, so a caller needs only a window handle; each fills the QString passed by
    // reference and returns an int.
    static int GetResolutionText(N_HWND window, QString& text);
    static int GetBitRateText(N_HWND window, QString& text);
    static QString GetEncodeText(int code);
    // Bit rate in bits per second as shown: kbps up to 1 000 999, Mbps above.
    static QString FormatBitRate(int bitsPerSecond);

    Ui_VideoCameraInfo* ui = nullptr;
    QTimer* RefreshTimer() const { return m_timer; }

signals:
    void wdtClosed();

public slots:
    void on_btnResetPLR_clicked();
    void on_btnCloseDlg_clicked();
    void OnUpdateTimeout();
    void closeWdtSlot();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    N_HWND m_window = nullptr;
    CHN_ID m_channel = -1;
    int m_pane = 0;
    int m_playType = 0;
    QTimer* m_timer = nullptr;
};
