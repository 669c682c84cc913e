/*
 * Shows one picture at a time from a map of channel to snapshot list. TakeChannel copies the
 * current channel's list into m_lstCur, and m_itCur with m_nIndex mark the position. LoadPicture
 * decodes the file path, keeps the source pixmap and calls Rescale, which stretches it to the
 * widget at zoom 1. Next and Previous step through a channel and on into the neighbouring channel,
 * wrapping at the ends of the map. The wheel zooms in steps of 0.5 about the cursor, a drag pans,
 * and ClampOffsets keeps the scaled picture over the whole widget. Moves made through ShowPicture
 * emit picture_changed; PicturePreview does not.
 */
#include "playback_show_picture_widget.h"
#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

CShowPictureWidget::CShowPictureWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CShowPictureWidget"));
    resize(534, 353);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(0);
    btnPrev = new QPushButton(this);
    btnPrev->setFixedSize(64, 64);
    btnNext = new QPushButton(this);
    btnNext->setFixedSize(64, 64);
    horizontalLayout->addWidget(btnPrev);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(btnNext);
    verticalLayout->addLayout(horizontalLayout);
    connect(btnPrev, &QPushButton::clicked, this, &CShowPictureWidget::on_btnPrev_clicked);
    connect(btnNext, &QPushButton::clicked, this, &CShowPictureWidget::on_btnNext_clicked);

    setAutoFillBackground(true);
    btnPrev->setObjectName(QStringLiteral("btnPrevPicture"));
    btnNext->setObjectName(QStringLiteral("btnNextPicture"));
    // The end iterator means no channel is current, and CurrentChannel then gives -1.
    m_itCur = m_mapPictures.cend();
    setMouseTracking(true);
}

CShowPictureWidget::~CShowPictureWidget() = default;

CHN_ID CShowPictureWidget::CurrentChannel() const
{
    return m_itCur == m_mapPictures.cend() ? CHN_ID(-1) : m_itCur->first;
}

void CShowPictureWidget::TakeChannel(std::map<CHN_ID, SNAP_LIST>::const_iterator it)
{
    m_itCur = it;
    // Taking the end iterator leaves m_lstCur empty.
    m_lstCur.clear();
    if (it != m_mapPictures.cend())
        for (const CSnapBean& s : it->second)
            m_lstCur << s;
}

void CShowPictureWidget::LoadPicture(int index)
{
    // The index is kept even when out of range. The pixmap is then null and only the background is
    // painted.
    m_nIndex = index;
    // The service gives the path in the local 8-bit encoding of file names.
    const QString path = index >= 0 && index < m_lstCur.size()
        ? QFile::decodeName(QByteArray::fromStdString(m_lstCur.at(index).filePath))
        : QString();
    // QPixmap gives a null pixmap for a file it cannot read.
    m_oSrcPixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
    Rescale();
    repaint();
}

void CShowPictureWidget::ShowPicture(int index)
{
    if (index < 0 || index >= m_lstCur.size())
        return;
    LoadPicture(index);
    // Emitted only after the picture has loaded, with the channel that TakeChannel made current.
    emit picture_changed(CurrentChannel(), index);
}

void CShowPictureWidget::PicturePreview(CHN_ID chn, int index)
{
    // For an unknown channel, the current list stays, and the index is checked against it.
    auto it = m_mapPictures.find(chn);
    if (it != m_mapPictures.end())
        TakeChannel(it);
    if (index < 0 || index >= m_lstCur.size())
        return;
    LoadPicture(index);
}

void CShowPictureWidget::on_btnNext_clicked()
{
    if (m_lstCur.isEmpty())
        return;
    int index = m_nIndex + 1;
    // With channel A holding 3 pictures and B holding 2: from A index 2, Next moves to B index 0;
    // from B index 1 the next channel is the end, so it wraps to A index 0.
    if (index >= m_lstCur.size()) {
        auto next = std::next(m_itCur);
        TakeChannel(next == m_mapPictures.cend() ? m_mapPictures.cbegin() : next);
        index = 0;
    }
    ShowPicture(index);
}

void CShowPictureWidget::on_btnPrev_clicked()
{
    if (m_lstCur.isEmpty())
        return;
    int index = m_nIndex - 1;
    // The test uses the old index, so both 0 and -1 step back. From B index 0, the list of A is
    // taken and index becomes 3 - 1 = 2; from the first channel it wraps to the last.
    if (m_nIndex <= 0) {
        auto prev = m_itCur == m_mapPictures.cbegin() ? std::prev(m_mapPictures.cend()) : std::prev(m_itCur);
        TakeChannel(prev);
        index = m_lstCur.size() - 1;
    }
    ShowPicture(index);
}

void CShowPictureWidget::SetPictures(const std::map<CHN_ID, SNAP_LIST>& pictures)
{
    // ClearPictures passes the member itself, so it is not assigned to itself. Assigning the map
    // invalidates m_itCur, which is why a channel is always taken again below.
    if (&pictures != &m_mapPictures)
        m_mapPictures = pictures;
    if (!m_mapPictures.empty()) {
        TakeChannel(m_mapPictures.cbegin());
        // A non-empty map opens at the first channel's first picture and emits picture_changed.
        ShowPicture(0);
        return;
    }
    // With no pictures, position, index and pixmap are all cleared, and only the background is
    // painted.
    TakeChannel(m_mapPictures.cend());
    m_nIndex = -1;
    m_oSrcPixmap = QPixmap();
    Rescale();
    repaint();
}

void CShowPictureWidget::ClearPictures()
{
    m_mapPictures.clear();
    SetPictures(m_mapPictures);
}

void CShowPictureWidget::Rescale()
{
    // Every load and resize returns to the whole picture, unzoomed and unpanned.
    m_dZoom = 1.0;
    m_nOffsetX = 0;
    m_nOffsetY = 0;
    // The source is stretched to exactly the widget size, so the aspect ratio is not kept.
    m_oPixmap = m_oSrcPixmap.isNull()
        ? QPixmap()
        : m_oSrcPixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void CShowPictureWidget::ClampOffsets()
{
    // This keeps each offset between the widget size minus the pixmap size and 0. For example, a
    // 500-pixel-wide widget at zoom 2 has a 1000-pixel pixmap, so X stays in [-500, 0]; at zoom 1
    // the only value is 0.
    if (m_nOffsetX > 0)
        m_nOffsetX = 0;
    if (m_nOffsetY > 0)
        m_nOffsetY = 0;
    if (m_nOffsetX + m_oPixmap.width() < width())
        m_nOffsetX = width() - m_oPixmap.width();
    if (m_nOffsetY + m_oPixmap.height() < height())
        m_nOffsetY = height() - m_oPixmap.height();
}

void CShowPictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is filled first, so it shows around or instead of the picture.
    p.fillRect(rect(), QColor(15, 23, 33));
    if (!m_oPixmap.isNull())
        p.drawPixmap(m_nOffsetX, m_nOffsetY, m_oPixmap);
}

void CShowPictureWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize throws away the zoom and pan.
    Rescale();
}

void CShowPictureWidget::mousePressEvent(QMouseEvent* event)
{
    // The press point is the baseline for the first drag step.
    m_oLastPos = event->pos();
    QWidget::mousePressEvent(event);
}

void CShowPictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Emitted on every move, with or without a button held; mouse tracking set in the constructor
    // delivers the moves without a button.
    emit mouse_move();
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::ClosedHandCursor);
    // Only the motion since the last event is added; the baseline then moves to the new point.
    const QPoint d = event->pos() - m_oLastPos;
    m_nOffsetX += d.x();
    m_nOffsetY += d.y();
    m_oLastPos = event->pos();
    ClampOffsets();
    repaint();
}

void CShowPictureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
}

void CShowPictureWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const double old = m_dZoom;
    // Zooming in adds 0.5 up to 5. Zooming out subtracts 0.5, and anything below 1.5 snaps to 1.
    // So 2.0 goes to 1.5, 1.5 to 1.0, and 1.0 stays at 1.0.
    if (event->angleDelta().y() > 0) {
        m_dZoom = qMin(m_dZoom + 0.5, 5.0);
    } else {
        m_dZoom -= 0.5;
        if (m_dZoom < 1.5)
            m_dZoom = 1.0;
    }
    const double ratio = m_dZoom / old;
    // This keeps the picture point under the cursor fixed. From zoom 1 to 1.5 with the cursor at x
    // 200 and offset 0, the new offset is 200 - 300 = -100, and source pixel 200 lands at 300 -
    // 100 = 200.
    m_nOffsetX = pos.x() - int((pos.x() - m_nOffsetX) * ratio);
    m_nOffsetY = pos.y() - int((pos.y() - m_nOffsetY) * ratio);
    // The picture is always scaled from the source, at the widget size times the zoom, so repeated
    // zooming does not compound the loss of quality.
    if (!m_oSrcPixmap.isNull())
        m_oPixmap = m_oSrcPixmap.scaled(int(width() * m_dZoom), int(height() * m_dZoom), Qt::IgnoreAspectRatio,
                                        Qt::FastTransformation);
    ClampOffsets();
    repaint();
}
