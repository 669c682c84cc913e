#pragma once
// PTZ panel of a pane grid: steers the channel of the pane it serves.
#include <QString>
#include <QWidget>
#include "svc_types.h"

class VideoPtz : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPtz(QWidget* parent = nullptr);
    ~VideoPtz() override;

    // Binds the panel to the channel shown in one pane.
    void SetChannel(const QString& title, CHN_ID chn, int paneIndex, WId window);

    CHN_ID Channel() const { return m_chn; }
    int PaneIndex() const { return m_nPaneIndex; }
    WId Window() const { return m_window; }
    QString Title() const { return m_strTitle; }

    bool m_bOpened = false;   // set by the owner while it shows the panel for a pane

signals:
    void ptzClosed();
    void setDigitalOffSig(int);
    void sizeChanged();

public slots:
    void on_btnClose_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_strTitle;
    CHN_ID m_chn = -1;
    int m_nPaneIndex = -1;
    WId m_window = 0;
};
