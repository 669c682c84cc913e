#pragma once
// Adds a vehicle monitoring task (id -1) or edits a stored one: name, plate, time range, cause,
// remarks and an optional vehicle photo of at most 2 MB.
#include <QByteArray>
#include "dialog_ex.h"
#include "svc_rec_vehicle.h"

class ClickedLabel;
class CustomDateTimeEdit;
class CustomEdit;
class MapPicAdd;
class QComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class VehicleConfigDlg : public DialogEx
{
    Q_OBJECT
public:
    VehicleConfigDlg(int taskId, QWidget* parent = nullptr);
    ~VehicleConfigDlg() override;

    // Reads a regular file (links followed) of at most maxBytes + 1 bytes without blocking on
    // special files; 0, 6 when it cannot be read, 2097 when it is larger than maxBytes.
    static int ReadPhotoFile(const QString& path, qint64 maxBytes, QByteArray& data);

private slots:
    void on_btnCancel_clicked();
    void on_picBrower_clicked();
    void on_btnOK_clicked();

private:
    void ShowTask(const CVehicleTaskInfo& task);
    void ShowPreview(const QImage& image);

public:
    CustomEdit* oNameEdit = nullptr;
    QComboBox* PlateNumBox = nullptr;
    QLineEdit* PlateNumEdit = nullptr;
    CustomDateTimeEdit* dateTimeEdit_start = nullptr;
    CustomDateTimeEdit* dateTimeEdit_end = nullptr;
    QComboBox* reasonBox = nullptr;
    MapPicAdd* picAdd = nullptr;
    QPlainTextEdit* discript_textEdit = nullptr;
    QFrame* frameOkCancel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    ClickedLabel* photoLabel = nullptr;

private:
    QGridLayout* m_grid = nullptr;
    bool isAdd = true;
    int taskId = -1;
    int taskStatus = 1;
    QByteArray photoData;
};
