// The two movement tabs of the monthly-summary window, biologicals and syringes:
// their grid, the product's boxes and the save and delete of a month's row.
#include "frmResumenMensualComun.h"

#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "ModGeneral.h"
#include "ResumenMensual.h"
#include "procedimientos/Procedimientos.h"

#include <QPushButton>
#include <limits>

namespace vk {

using namespace AyudasResumenMensual;

// Resets only the texts. The chosen product, the code held in m.codigo and the lock on the
// previous balance stay as they are, so callers see to those themselves.
void frmResumenMensual::cerosMovimiento(Movimiento& m)
{
    for (QLineEdit* c : m.cajas)
        c->setText(QStringLiteral("0"));
}

// Builds the WHERE clause shared by the grid, the lookup, the save and the delete. Each question
// mark must be matched by a value added to `v` in the same order. `v` is appended to and not
// cleared, so callers pass an empty list. With esteMes false it asks for the month before; an
// empty `producto` takes in all products.
QString frmResumenMensual::condicionMovimiento(const Movimiento& m, bool esteMes, const QString& producto,
                                               QVariantList& v) const
{
    QString s = QStringLiteral(" WHERE strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? "
                               "AND strCodMpio = ?");
    v << mCodPais << mCodRegion << mCodDepto << mCodSubReg << mCodMpio;
    if (!vacia(cmbIPS)) {
        s += QStringLiteral(" AND strCodPrestador = ?");
        v << mCodIPS;
    }
    // With either box empty the period is left out and the condition covers every month.
    if (!txtAno->text().isEmpty() && !txtMes->text().isEmpty()) {
        int a = ano(), me = mes();
        if (!esteMes) {
            // January goes back to December of the year before: 1/2024 becomes 12/2023, while
            // 5/2024 just becomes 4/2024.
            if (me == 1) {
                --a;
                me = 12;
            } else {
                --me;
            }
        }
        s += QStringLiteral(" AND %1 = ? AND %2 = ?").arg(m.colAno, m.colMes);
        v << a << me;
    }
    s += QStringLiteral(" AND %1 = ?").arg(m.colSector);
    v << m.sector();
    if (!producto.isEmpty()) {
        // The table name is needed because the grid's query joins the catalogue, which for
        // biologicals has a column of the same name.
        s += QStringLiteral(" AND %1.%2 = ?").arg(m.tabla, m.colProducto);
        v << producto;
    }
    // Manual and automatic summaries share the table, and this keeps either kind from being shown,
    // changed or deleted as the other.
    s += QStringLiteral(" AND logAutomatico = ?");
    v << automatico();
    return s;
}

void frmResumenMensual::CargarGridMovimiento(Movimiento& m)
{
    // The held code is dropped even when the load stops early; codigoProducto() takes it again
    // from the list when it is needed.
    m.codigo.clear();
    if (txtAno->text().isEmpty()) {
        critico(QStringLiteral("Debe seleccionar el año"), txtAno);
        return;
    }
    if (txtMes->text().isEmpty()) {
        critico(QStringLiteral("Debe seleccionar el mes"), txtMes);
        return;
    }
    QVariantList v;
    // The inner join leaves out rows whose product is not in the catalogue. The name comes first
    // and the six quantities follow in the order of the boxes, which grdMovimiento_Click() relies
    // on.
    const QString sql =
        QStringLiteral("SELECT %1.%2, %3.lngSaldo_Ant, %3.lngEntradas, %3.lngDistribuidas, %3.lngAplicadas, "
                       "%3.lngPerdidas, %3.lngSaldo_Act FROM %3 INNER JOIN %1 ON %3.%4 = %1.%5")
            .arg(m.catalogo, m.catNombre, m.tabla, m.colProducto, m.catCodigo) +
        condicionMovimiento(m, true, QString(), v) + QStringLiteral(" ORDER BY %1.%2").arg(m.catalogo, m.catNombre);
    bool ok = true;
    // `ok` tells a failed query from a month without rows. After a failure the grid keeps what it
    // showed before.
    const Filas filas = gConexion.consultar(sql, v, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion(m.tipo == QLatin1String("B") ? "CargarGridMovimiento_Biol" : "CargarGridMovimiento_Jer"));
        return;
    }
    llenarGrilla(m.grid,
                 {m.tituloProducto, QStringLiteral("SaldoAnterior"), QStringLiteral("Entradas"),
                  QStringLiteral("Distribuidas"), QStringLiteral("Aplicadas"), QStringLiteral("Perdidas"),
                  QStringLiteral("SaldoActual")},
                 filas);
    habilitar(m.cmdEliminar, !filas.isEmpty());
    m.codigo.clear();
}

QString frmResumenMensual::codigoProducto(Movimiento& m)
{
    // The product is the one the list shows, also after a reload that let go of
    // the code held.
    if (vacia(m.cmbProducto))
        return {};
    // A code already held wins over the list; it is set when a product is picked or a grid row
    // clicked.
    if (m.codigo.isEmpty())
        m.codigo = codigo(m.cmbProducto);
    return m.codigo;
}

// Fills the boxes for the chosen product: from this month's row if there is one, otherwise with
// zeros and the balance carried from the month before.
void frmResumenMensual::cmbProducto_Elegido(Movimiento& m)
{
    if (!Verificar_Campos_Requeridos(false))
        return;
    if (!m.optOfi->isChecked() && !m.optNoOfi->isChecked()) {
        critico(m.msgProcedencia, m.optOfi);
        return;
    }
    if (vacia(cmbIPS) || vacia(m.cmbProducto))
        return;
    m.codigo = codigo(m.cmbProducto);
    // One reader serves both months, with the six columns in the order of the boxes. It reports
    // failure through `ok`, since a missing row is a normal result.
    const auto leer = [&](bool esteMes, bool& ok) {
        QVariantList v;
        const QString sql = QStringLiteral("SELECT lngSaldo_Ant, lngEntradas, lngDistribuidas, lngAplicadas, "
                                           "lngPerdidas, lngSaldo_Act FROM ") +
                            m.tabla + condicionMovimiento(m, esteMes, m.codigo, v);
        return gConexion.primeraFila(sql, v, &ok);
    };
    bool ok = true;
    const auto fila = leer(true, ok);
    if (ok && fila) {
        for (int i = 0; i < 6; ++i)
            m.cajas[i]->setText(QString::number(fila->valor(i).toLongLong()));
        return;
    }
    std::optional<Fila> anterior;
    // The month before is read only if the first query worked and found nothing, so an error in
    // either query ends in the same message below.
    if (ok)
        anterior = leer(false, ok);
    if (!ok) {
        Mostrar_Error(ubicacion(m.tipo == QLatin1String("B") ? "cmbBiol_LostFocus" : "cmbJer_LostFocus"));
        return;
    }
    // Zeros go in first so that no figure of the product shown before remains. If last month
    // closed at 120, the first box then shows 120 and the rest 0.
    cerosMovimiento(m);
    // The balance is carried from the month before and cannot be changed while
    // that month's row exists; without one the opening balance is typed.
    if (anterior) {
        m.cajas[0]->setText(QString::number(anterior->entero(u"lngSaldo_Act")));
        m.cajas[0]->setReadOnly(true);
        m.cajas[0]->setFocusPolicy(Qt::NoFocus);
    } else {
        m.cajas[0]->setReadOnly(false);
        m.cajas[0]->setFocusPolicy(Qt::StrongFocus);
    }
}

void frmResumenMensual::grdMovimiento_Click(Movimiento& m, int fila)
{
    const QString nombre = textoCelda(m.grid, fila, 0);
    // A row of -1 also gives an empty name, because the grid has no item there. Both cases return
    // the panel to its empty state.
    if (fila < 0 || nombre.isEmpty()) {
        CargarCombo(m.catalogo, m.catCodigo, m.catNombre, m.cmbProducto);
        cerosMovimiento(m);
        m.cmdEliminar->setEnabled(false);
        return;
    }
    // The grid holds the name and not the code, so the product is found by its exact text. A name
    // missing from the list leaves no choice and an empty code.
    mostrarTexto(m.cmbProducto, nombre);
    m.codigo = codigo(m.cmbProducto);
    // Column 0 is the name, so box i takes column i + 1: the current balance, box 5, comes from
    // column 6.
    for (int i = 0; i < 6; ++i)
        m.cajas[i]->setText(textoCelda(m.grid, fila, i + 1));
    habilitar(m.cmdEliminar, true);
}

// Works out the losses and warns, but blocks nothing; cmdGrabarMovimiento_Click() repeats the
// checks before saving.
void frmResumenMensual::CalcularPerdidas(Movimiento& m)
{
    using ResumenMensual::NumeroCaja;
    // 64 bits are needed for the sums: three boxes of 999999999 already give 2999999997, more than
    // an int holds.
    const qint64 saldoAnt = NumeroCaja(m.cajas[0]->text());
    const qint64 entradas = NumeroCaja(m.cajas[1]->text());
    const qint64 saldoAct = NumeroCaja(m.cajas[5]->text());
    const qint64 perdidas = ResumenMensual::Perdidas(saldoAnt, entradas, NumeroCaja(m.cajas[2]->text()),
                                                     NumeroCaja(m.cajas[3]->text()), saldoAct);
    m.cajas[4]->setText(QString::number(perdidas));
    if (perdidas < 0) {
        critico(QStringLiteral("El valor de las perdidas no debe ser negativo"));
        return;
    }
    // With a previous balance of 10 and entries of 5, a current balance of 20 is refused, as only
    // 15 were available.
    if (entradas + saldoAnt < saldoAct)
        critico(QStringLiteral("El saldo actual no debe superar la suma del saldo anterior con las entradas"),
                m.cajas[5]);
}

void frmResumenMensual::cmdGrabarMovimiento_Click(Movimiento& m)
{
    if (!accionPermitida(m.cmdGrabar, false))
        return;
    if (m.tipo == QLatin1String("B")) {
        if (mCodRegion.isEmpty()) {
            critico(QStringLiteral("Debe seleccionar el departamento"), cmbDepto);
            return;
        }
        if (mCodSubReg.isEmpty()) {
            critico(QStringLiteral("Debe seleccionar el municipio"), cmbMpio);
            return;
        }
    }
    if (vacia(cmbIPS)) {
        critico(QStringLiteral("Debe seleccionar la prestadora"), cmbIPS);
        return;
    }
    if (!m.optOfi->isChecked() && !m.optNoOfi->isChecked()) {
        critico(m.msgProcedencia, m.optOfi);
        return;
    }
    const QString producto = codigoProducto(m);
    if (producto.isEmpty()) {
        critico(m.msgProducto, m.cmbProducto);
        return;
    }
    // The boxes as they stand now: the losses are worked out again.
    using ResumenMensual::NumeroCaja;
    qint64 q[6];
    for (int i = 0; i < 6; ++i)
        q[i] = NumeroCaja(m.cajas[i]->text());
    // Replaces the value just read from the losses box, so what is saved always follows from the
    // other five.
    q[4] = ResumenMensual::Perdidas(q[0], q[1], q[2], q[3], q[5]);
    m.cajas[4]->setText(QString::number(q[4]));
    if (q[5] < 0) {
        critico(QStringLiteral("Verifique los valores. Las salidas no deben ser mayores que las entradas"), m.cajas[1]);
        return;
    }
    if (q[4] < 0) {
        critico(QStringLiteral("El valor de las pérdidas no debe ser negativo"));
        return;
    }
    if (q[1] + q[0] < q[5]) {
        critico(QStringLiteral("El saldo actual no debe superar la suma del saldo anterior con las entradas"),
                m.cajas[5]);
        return;
    }
    // The procedures take int, and the conversions below would change a larger value without
    // notice, so it is stopped here.
    for (qint64 x : q)
        if (x > std::numeric_limits<int>::max() || x < std::numeric_limits<int>::min()) {
            critico(QStringLiteral("Verifique los valores. Las salidas no deben ser mayores que las entradas"),
                    m.cajas[1]);
            return;
        }
    if (MsgBox(kPreguntaCorrectos, Icono::Ninguno, Botones::SiNo, kVerifique) != Respuesta::Si)
        return;
    QVariantList v;
    bool ok = true;
    // The count decides between insert and update. It includes origin and kind, so an official row
    // does not count as the existing row of a non-official one.
    const qint64 tr =
        gConexion.escalar(QStringLiteral("SELECT COUNT(strCodPais) AS TR FROM ") + m.tabla +
                              condicionMovimiento(m, true, producto, v),
                          v, &ok)
            .toLongLong();
    const bool biol = m.tipo == QLatin1String("B");
    using Escritor = bool (*)(const QString&, const QString&, const QString&, const QString&, const QString&,
                              const QString&, int, int, const QString&, const QString&, int, int, int, int, int, int,
                              bool, bool);
    // The four procedures share one signature, so a single call serves them all; a change to one
    // of them must be made to the four. If the count failed, the choice made here is not used,
    // since `ok` is tested before the call.
    const Escritor escribir = tr == 0 ? (biol ? &sp_IngresarResumenBiol : &sp_IngresarResumenJer)
                                      : (biol ? &sp_ModificarResumenBiol : &sp_ModificarResumenJer);
    if (!ok || !escribir(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, mCodIPS, ano(), mes(), producto,
                         m.sector(), int(q[0]), int(q[1]), int(q[2]), int(q[3]), int(q[4]), int(q[5]), automatico(),
                         false)) {
        // The typed values stay, so that the save can be tried again.
        Mostrar_Error(QStringLiteral("frmResumenMensual(Grabar_MovtoBiol_Jer)"));
        return;
    }
    MsgBox(m.msgGrabado, Icono::Informacion);
    // The panel is emptied after the grid is reloaded, ready for another entry, and the focus
    // returns to the month.
    CargarGridMovimiento(m);
    CargarCombo(m.catalogo, m.catCodigo, m.catNombre, m.cmbProducto);
    cerosMovimiento(m);
    txtMes->setFocus();
}

void frmResumenMensual::cmdEliminarMovimiento_Click(Movimiento& m)
{
    if (!accionPermitida(m.cmdEliminar, false))
        return;
    if (!m.optOfi->isChecked() && !m.optNoOfi->isChecked()) {
        critico(m.msgProcedencia, m.optOfi);
        return;
    }
    const QString producto = codigoProducto(m);
    if (producto.isEmpty())
        return;
    if (MsgBox(m.msgPregunta, Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    QVariantList v;
    // The count and the delete use the same condition and values, so both refer to the same rows.
    const QString cond = condicionMovimiento(m, true, producto, v);
    bool ok = true;
    const qint64 n =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + m.tabla + cond, v, &ok).toLongLong();
    // With no row for this product and month there is nothing to delete, and it ends without a
    // message.
    if (ok && n == 0)
        return;
    if (!ok || !gConexion.ejecutar(QStringLiteral("DELETE FROM ") + m.tabla + cond, v)) {
        Mostrar_Error(ubicacion(m.tipo == QLatin1String("B") ? "cmdEliminar_Biol_Click" : "cmdEliminar_Jer_Click"));
        return;
    }
    MsgBox(m.msgEliminado, Icono::Informacion);
    CargarGridMovimiento(m);
    CargarCombo(m.catalogo, m.catCodigo, m.catNombre, m.cmbProducto);
    cerosMovimiento(m);
    m.cmbProducto->setFocus();
}

void frmResumenMensual::cmdReporteMovimiento_Click(Movimiento& m)
{
    // isVisible() is false while another tab is in front, so the report runs only from the tab
    // being shown.
    if (permitido(m.cmdReporte) && m.cmdReporte->isVisible())
        TomarFiltros(m.reporte, m.tituloReporte);
}

}  // namespace vk

