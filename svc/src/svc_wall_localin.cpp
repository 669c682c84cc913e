// Local inputs of the demo decoders: the signal sources a wall window can show, each with its
// connector (0 BNC, 1 VGA, 2 HDMI, 3 DVI-D, 4 DVI-I, 5 DP, 6 SDI).
#include "svc_org_store.h"
#include "svc_store.h"

namespace svc {
namespace wall {
namespace {

struct InputRow
{
    DEV_ID dev;
    int k;
    const char* name;
    int connector;
    int status;
};

// Decoder 1 (BNC, VGA, HDMI and an offline DVI-D) and the Decoding Unit (DVI-I, DP, SDI);
// Decoder 3 has none.
SeedRegistrar g_seed("local_inputs", 14, []() {
    // Decoder 1's HDMI input is seeded with the devices.
    Store::exec(QStringLiteral("UPDATE res_channels SET connector = 2 WHERE id = ?"), {org::furtherChannelId(130, 4)});
    const InputRow rows[] = {{130, 6, "Decoder 1 BNC In", 0, 0},
                             {130, 7, "Decoder 1 VGA In", 1, 0},
                             {130, 8, "Decoder 1 DVI-D In", 3, 2001},
                             {132, 7, "Decoding Unit DVI-I In", 4, 0},
                             {132, 8, "Decoding Unit DP In", 5, 0},
                             {132, 9, "Decoding Unit SDI In", 6, 0}};
    for (const InputRow& r : rows)
        Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name, status, connector) VALUES "
                                   "(?, ?, 8, (SELECT COALESCE(MAX(pos), 0) + 1 FROM res_channels), ?, ?, ?)"),
                    {org::furtherChannelId(r.dev, r.k), r.dev, QString::fromUtf8(r.name), r.status, r.connector});
    org::invalidate();
});

} // namespace
} // namespace wall
} // namespace svc
