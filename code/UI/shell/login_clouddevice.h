#pragma once
// Choice of a cloud device after a cloud-account login (the interface the login dialog uses).
#include <QDialog>

class LoginCloudDevice : public QDialog
{
    Q_OBJECT
public:
    explicit LoginCloudDevice(QWidget* parent);
    void SetCloudAccount(const QString& account);
    void SetServerArea(int area);

public slots:
    // Closed without a choice: the result is -1.
    void OnCloseWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_account;
    int m_area = 0;
};
