#pragma once
// Times of the demo site's records, taken from the moment of seeding.
#include <QtGlobal>

namespace svc {

// The moment of seeding in seconds since the epoch, taken once as the seeders start; demo
// records lie at or before it.
qint64 seedNow();
// Local midnight of the seeding day.
qint64 seedDayStart();
// A time today for a demo record planned `offset` seconds into the day, where `lastOffset` is
// the latest offset of that day's plan: as planned when the whole plan lies before the moment
// of seeding, otherwise squeezed into the part of the day already past (order kept).
qint64 seedToday(qint64 offset, qint64 lastOffset);
// Test control: the moment the next seeding takes (0: the clock).
void pinSeedNow(qint64 t);

} // namespace svc
