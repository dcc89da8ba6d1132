// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrokenPeerRows.h"

#include <QByteArray>
#include <QTest>

namespace testcommon {

void AddBrokenPeerRows()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("answered");
    const QByteArray ack = "ACK 0\n";
    QTest::newRow("bad header") << QByteArray("CONNECT 1\nt" "EXECUTE x\n") << ack;
    QTest::newRow("unknown verb") << QByteArray("CONNECT 1\nt" "POKE 0\n") << ack;
    QTest::newRow("over the cap") << QByteArray("CONNECT 1\nt" "EXECUTE 1048577\n") << ack;
    QTest::newRow("huge length") << QByteArray("CONNECT 1\nt" "EXECUTE 99999999999\n") << ack;
    QTest::newRow("no CONNECT first") << QByteArray("EXECUTE 1\nx") << QByteArray();
    QTest::newRow("a server's verb") << QByteArray("CONNECT 1\nt" "DATA 1\nx") << ack;
    QTest::newRow("endless header") << QByteArray(4096, 'E') << QByteArray();
}

}  // namespace testcommon
