#pragma once
// Worker of the main window's alarm-sound thread: plays the configured alarm sound for each
// alarm text it is given.
#include <QObject>
#include <QString>

class PlaySoundHandle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void OnPlayAlarmSound(QString strSoundText);

signals:
    // The alarm configuration could not be read (result code); the GUI thread shows it.
    void sound_failed(int result);
};
