#pragma once
// The rebuild of an institution's kardex from its movements. It shows nothing and
// moves no cursor: its messages go back to the window that runs it.
#include <QString>
#include <QStringList>

namespace vk {
class AvisosModulo;
}

namespace vk::ModInsumos {

// What a run tells whoever watches it (the recalculation window; nobody when the
// purge runs it).
class AvisosRecalculo {
public:
    virtual ~AvisosRecalculo() = default;
    virtual void iniciar(int /*total*/) {}
    // `cuenta` of `total` movements, of that product name and lot number.
    virtual void avanzar(int /*cuenta*/, int /*total*/, const QString& /*producto*/, const QString& /*lote*/) {}
    virtual void terminar() {}
};

// Rebuilds the kardex of one institution and sector: every product, or the one
// given, and every lot of it, or the one given. In consecutive order each lot's
// movements are renumbered 1, 2, 3…, the first takes its own units as balance and
// each later one adds or takes its units as its type says; the value balance is the
// unit balance times the movement's unit value. A movement without units or of an
// unknown type keeps its balances and takes its number. Each lot's header takes its
// last balance (even below 0: no movement is deleted), the selection's headers
// without movements are deleted, and each product's stock in the sector becomes the
// sum of its headers (the stock row is created when missing). Headers of the
// selection without a sector become official, with their movements.
//
// Everything happens in one transaction, ending with the action-log line
// "RECALCULÓ SALDOS KARDEX ". On a failure nothing changes, the failure goes to
// `mensajes` as "ModInsumos(Recalcular_MoviKardex)" and no closing message follows.
// Otherwise `mensajes` receives the closing message (information icon), which
// names the sector and the product and lot texts given (those the window shows).
bool Recalcular_MoviKardex(const QString& ips, const QString& producto, const QString& sector, const QString& lote,
                           AvisosModulo& mensajes, const QString& textoProducto = QString(),
                           const QString& textoLote = QString(), AvisosRecalculo* avisos = nullptr);

// The same for several sectors in turn ("O", "P"), all in one transaction with one
// action-log line: a failure in any sector changes none of them. The closing
// messages, one per sector in the order given, follow the commit.
bool Recalcular_MoviKardex(const QString& ips, const QString& producto, const QStringList& sectores,
                           const QString& lote, AvisosModulo& mensajes, const QString& textoProducto = QString(),
                           const QString& textoLote = QString(), AvisosRecalculo* avisos = nullptr);

// The same run for one sector inside the caller's transaction (as a savepoint),
// with neither wait cursor nor message: false with Err() set, the caller rolling
// back and reporting.
bool Recalcular_MoviKardexEnCurso(const QString& ips, const QString& producto, const QString& sector,
                                  const QString& lote);

// The closing message of a run.
QString mensajeRecalculo(const QString& sector, const QString& textoProducto, const QString& textoLote,
                         bool conProducto, bool conLote);

}  // namespace vk::ModInsumos
