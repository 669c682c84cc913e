#pragma once
// Picture viewer that takes the grid's place for local pictures: one picture at a time,
// stretched over the widget; Previous and Next walk every picture of every channel, the
// wheel zooms at the cursor and a drag pans.
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <map>
#include "video_defs.h"

class QPushButton;

class CShowPictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CShowPictureWidget(QWidget* parent = nullptr);
    ~CShowPictureWidget() override;

    void SetPictures(const std::map<CHN_ID, SNAP_LIST>& pictures);
    void ClearPictures();

    int CurrentIndex() const { return m_nIndex; }
    CHN_ID CurrentChannel() const;
    QPoint Offset() const { return QPoint(m_nOffsetX, m_nOffsetY); }
    double Zoom() const { return m_dZoom; }
    const QPixmap& SourcePixmap() const { return m_oSrcPixmap; }
    QPushButton* PrevButton() const { return btnPrev; }
    QPushButton* NextButton() const { return btnNext; }

signals:
    void picture_changed(CHN_ID, int);
    void mouse_move();

public slots:
    void on_btnPrev_clicked();
    void on_btnNext_clicked();
    void PicturePreview(CHN_ID chn, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ShowPicture(int index);
    void LoadPicture(int index);
    void Rescale();
    void ClampOffsets();
    void TakeChannel(std::map<CHN_ID, SNAP_LIST>::const_iterator it);

    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    int m_nIndex = -1;
    QPixmap m_oPixmap;
    QPixmap m_oSrcPixmap;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    QPoint m_oLastPos;
    double m_dZoom = 1.0;
    std::map<CHN_ID, SNAP_LIST> m_mapPictures;
    std::map<CHN_ID, SNAP_LIST>::const_iterator m_itCur;
    QList<CSnapBean> m_lstCur;
};
