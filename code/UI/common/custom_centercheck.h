/*
 * Declares a QWidget holding one centred QCheckBox whose state, sizing and signals it forwards.
 */
#pragma once
// Check box centred in its own widget, for table cells.
#include <QWidget>
#include <QSize>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;

class CustomCenterCheck : public QWidget
{
    Q_OBJECT
public:
    explicit CustomCenterCheck(QWidget* parent = nullptr);

    void setChecked(bool on);
    bool isChecked() const;
    // These hide QWidget's non-virtual setMinimumSize and setMaximumSize and size only the inner
    // box; a call made through a QWidget pointer sizes the holder instead.
    void setMinimumSize(int width, int height);
    void setMaximumSize(int width, int height);
    void setTristate(bool on);
    bool isTristate() const;
    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();
    void clicked(bool);
    void toggled(bool);

private:
    QHBoxLayout* m_pLayout = nullptr;
    QCheckBox* m_pBox = nullptr;
};
