#pragma once
// Picture helpers of the vehicle pages: scaling to a fixed width with the height in proportion,
// and the light grey 2-pixel frame along a picture's edge.
#include <QImage>
#include <QString>

class CVehicleRecordLogInfo;
class QGridLayout;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

class VehiclePictures
{
public:
    // The image scaled to width (height * width / its width, fast transformation); a null image
    // when it has no width or the height comes out 0, so nothing divides by 0.
    static QImage ScaleToWidth(const QImage& image, int width);
    // The frame from (0, 0) to (width - 1, height - 1), RGB 210, 210, 210.
    static void DrawFrame(QImage& image);
    // Decoded from bytes, else loaded from the fallback resource.
    static QImage DecodeOr(const QByteArray& bytes, const QString& fallback);
    // Decoded, scaled to width and framed; the fallback stands in when the bytes do not decode.
    static QImage Framed(const QByteArray& bytes, const QString& fallback, int width);

    // An empty picture label aligned left and top.
    static QLabel* PictureLabel(QWidget* parent, const char* name);
    // A caption ("OptionLabel") and its plain-text value label in one row of a two-column
    // block of the grid (columns col * 2 and col * 2 + 1); returns the value label.
    // The detail dialogs' bottom bar (Previous, Next, Cancel, right-aligned) appended to `vbox`;
    // the texts come translated in the dialog's own context.
    struct StepBar
    {
        QFrame* frame = nullptr;
        QPushButton* pre = nullptr;
        QPushButton* next = nullptr;
        QPushButton* cancel = nullptr;
    };
    static StepBar AddStepBar(QWidget* dialog, QVBoxLayout* vbox, const QString& pre, const QString& next,
                              const QString& cancel);
    static QLabel* AddField(QGridLayout* grid, int row, int col, QWidget* parent, const QString& caption,
                            const char* valueName, int valueMinWidth = 190, int rowSpan = 1);

    // Value labels of a record's texts; a null label is skipped.
    struct Fields
    {
        QLabel* time = nullptr;
        QLabel* camera = nullptr;
        QLabel* plateNumber = nullptr;
        QLabel* plateColor = nullptr;
        QLabel* plateType = nullptr;
        QLabel* vehicleType = nullptr;
        QLabel* vehicleColor = nullptr;
        QLabel* speed = nullptr;
        QLabel* cause = nullptr;
    };
    static void ShowFields(const Fields& fields, const CVehicleRecordLogInfo& record);
};
