/*
 * Gives the vehicle detail dialogs and panes their shared picture and layout helpers. A picture
 * goes through DecodeOr, then ScaleToWidth, then DrawFrame, and Framed chains all three. The
 * layout helpers create caption/value label pairs and the Previous/Next/Cancel bar. ShowFields
 * writes a record into whichever value labels are set, turning its codes into text through
 * VehicleForm's static helpers.
 */
#include "vehicle_pictures.h"
#include "CCommonUtil.h"
#include "svc_rec_vehicle.h"
#include "vehicle_form.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

QImage VehiclePictures::ScaleToWidth(const QImage& image, int width)
{
    // The width check comes before the division below, so a null or zero-width image never divides
    // by zero.
    if (image.isNull() || image.width() <= 0)
        return QImage();
    // The product is taken in 64 bits so a large height times the width cannot overflow int. For
    // example, 1080 × 400 / 1920 gives 225. A 1×1000 strip scaled to 200 gives 0 and returns null.
    const int height = int(qint64(image.height()) * width / image.width());
    if (height <= 0)
        return QImage();
    // The aspect ratio is ignored because the height was already computed in proportion.
    // FastTransformation skips smoothing.
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void VehiclePictures::DrawFrame(QImage& image)
{
    if (image.isNull())
        return;
    // QPainter cannot paint on indexed or monochrome images, so those are first converted to
    // 32-bit ARGB.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // The painter ends when it leaves scope at the function's end, so the frame is finished before
    // the caller uses the image.
    QPainter p(&image);
    p.setPen(QPen(QColor(210, 210, 210, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawRect(QRect(QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)));
}

QImage VehiclePictures::DecodeOr(const QByteArray& bytes, const QString& fallback)
{
    QImage image;
    // Undecodable bytes and a decode that yields zero width both fall through to the fallback. If
    // the fallback also fails to load, the result is a null image, which ScaleToWidth and
    // DrawFrame pass through as null.
    if (!bytes.isEmpty() && image.loadFromData(bytes) && image.width() > 0)
        return image;
    return QImage(fallback);
}

QImage VehiclePictures::Framed(const QByteArray& bytes, const QString& fallback, int width)
{
    QImage image = ScaleToWidth(DecodeOr(bytes, fallback), width);
    DrawFrame(image);
    return image;
}

QLabel* VehiclePictures::PictureLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel* VehiclePictures::AddField(QGridLayout* grid, int row, int col, QWidget* parent, const QString& caption,
                                  const char* valueName, int valueMinWidth, int rowSpan)
{
    auto* c = new QLabel(caption, parent);
    c->setObjectName(QStringLiteral("OptionLabel"));
    auto* v = new QLabel(parent);
    v->setObjectName(QLatin1String(valueName));
    // Plain text format makes plate numbers and camera names show literally, never parsed as rich
    // text.
    v->setTextFormat(Qt::PlainText);
    v->setMinimumWidth(valueMinWidth);
    // Block col maps to grid columns col * 2 and col * 2 + 1, so col 1 uses columns 2 and 3.
    // Caption and value both span rowSpan rows.
    grid->addWidget(c, row, col * 2, rowSpan, 1);
    grid->addWidget(v, row, col * 2 + 1, rowSpan, 1);
    return v;
}

namespace {
void SetText(QLabel* label, const QString& text)
{
    // The null check lets a caller leave members of Fields unset, such as cause in the snapshot
    // dialog.
    if (label)
        label->setText(text);
}

// UTF-8 text up to its first zero byte.
QString Utf8(const std::string& s)
{
    return QString::fromUtf8(s.c_str());
}
} // namespace

void VehiclePictures::ShowFields(const Fields& f, const CVehicleRecordLogInfo& r)
{
    // The snapshot time is formatted as local time by CCommonUtil, then read as UTF-8.
    SetText(f.time, Utf8(CCommonUtil::GetLocalTimeString(r.snapshotTime)));
    SetText(f.camera, Utf8(r.cameraName));
    SetText(f.plateNumber, Utf8(r.plateNumber));
    // Plate and vehicle codes, speed with its unit, and the alarm cause are turned into text by
    // VehicleForm's static helpers.
    SetText(f.plateColor, VehicleForm::GetPlateColorText(r.plateColor));
    SetText(f.plateType, VehicleForm::GetPlateTypeText(r.plateType));
    SetText(f.vehicleType, VehicleForm::GetVehicleTypeText(r.vehicleType));
    SetText(f.vehicleColor, VehicleForm::GetVehicleColorText(r.vehicleColor));
    SetText(f.speed, VehicleForm::GetSpeedText(r.speed, r.speedUnit));
    SetText(f.cause, VehicleForm::GetAlarmCauseText(r.alarmCause));
}

VehiclePictures::StepBar VehiclePictures::AddStepBar(QWidget* dialog, QVBoxLayout* vbox, const QString& pre,
                                                     const QString& next, const QString& cancel)
{
    StepBar bar;
    bar.frame = new QFrame(dialog);
    // Object names select style sheet rules; Previous and Next share the "btnStep" rule.
    bar.frame->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    auto* buttons = new QHBoxLayout(bar.frame);
    // The leading stretch pushes the three buttons to the right edge of the bar.
    buttons->addStretch(1);
    bar.pre = new QPushButton(pre, bar.frame);
    bar.pre->setObjectName(QStringLiteral("btnStep"));
    bar.next = new QPushButton(next, bar.frame);
    bar.next->setObjectName(QStringLiteral("btnStep"));
    bar.cancel = new QPushButton(cancel, bar.frame);
    bar.cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(bar.pre);
    buttons->addWidget(bar.next);
    buttons->addWidget(bar.cancel);
    vbox->addWidget(bar.frame);
    return bar;
}
