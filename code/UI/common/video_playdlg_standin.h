#pragma once
// Video pane dialog used by preview windows until the video area provides its own.
#include <QDialog>
#include <QDialog>
#include <QWidget>

class VideoPlayDlgStandIn : public QDialog
{
    Q_OBJECT
public:
    VideoPlayDlgStandIn(bool live, QWidget* parent = nullptr);

    bool IsLive() const;
    QWidget* Pane() const;

signals:
    void closePlayView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_bLive;
    QWidget* m_pPane = nullptr;
};
