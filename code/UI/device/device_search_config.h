#pragma once
// "Device Discovery Configuration": which probes the online device search sends and the IP
// segment it probes, kept per device page in config.ini.
#include "dialog_ex.h"

class IpAddress;
class QLabel;
class QPushButton;
class QRadioButton;

class DevSearchConfig : public DialogEx
{
    Q_OBJECT
public:
    explicit DevSearchConfig(QWidget* parent = nullptr);

    // 0 encoding page ("DevSearch"), 1 decoding page ("DevDcSearch"); loads that group.
    void SetDeviceType(int type);

    static QString GroupName(int type);
    // Reads the four keys with their defaults and writes them back, so that they exist.
    static void InitSearchConfig(int type);
    // A dotted host address: first part 1-255, three further parts 0-255, no leading zeros.
    static bool IsValidIp(const QString& ip);
    // Both valid, start <= end and at most 256 addresses.
    static bool IsValidSegment(const QString& start, const QString& end);

private slots:
    void on_EnableSection_toggled(bool checked);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnStartChanged(QString section1, QString section2, QString section3, QString section4);
    void OnEndChanged(QString section1, QString section2, QString section3, QString section4);

private:
    void LoadConfig();
    void SaveConfig();

    int m_nType = 0;
    QRadioButton* EnableAuto = nullptr;
    QRadioButton* EnableSection = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    IpAddress* oStartAddress = nullptr;
    IpAddress* oEndAddress = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
