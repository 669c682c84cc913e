#pragma once
// Check box made of a 16 x 16 box and a separate text label.
#include <QWidget>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;

class CustomCheck : public QWidget
{
    Q_OBJECT
public:
    explicit CustomCheck(QWidget* parent = nullptr);

    void setChecked(bool on);
    bool isChecked() const;
    void setText(const QString& text);

signals:
    void clicked();
    void clicked(bool);
    void toggled(bool);

private:
    QCheckBox* m_pCheckBox = nullptr;
    QLabel* m_pLabel = nullptr;
};
