#pragma once
// Test-only control of the e-map family.
#include <QList>

namespace SvcTesting {

// Moves the element's clear mark to now and stores n new alarms on its source (raises 54).
bool SetEmapAlarms(long long elementId, int n);
// Adds n hot spots of demo cameras to a map in one transaction; their ids.
QList<long long> AddEmapHotSpots(long long mapId, int n);
// Writes the map positions kept in memory to the store now.
void FlushEmapPositions();
// PicDelElements refuses the rows of these picture ids (until the next reset).
void RefusePicDeletes(const QList<long long>& ids);

} // namespace SvcTesting
