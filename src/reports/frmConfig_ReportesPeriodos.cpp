// The report window's periods and its boxes: their rules when left, and a full
// box moving on to the next field.
#include "frmConfig_Reportes.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "Mensajes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vk {

// Each frame follows the same order: frame, parentless boxes, grid, cell. Placing the boxes in the
// grid is what gives them the frame as their parent, and the empty stretched row 3 keeps the rows
// together at the top.
void PeriodosReporte::construir(FabricaControles& f)
{
    fraPeriodo = f.marco(QStringLiteral("fraPeriodo"), QStringLiteral("Período"));
    txtDia_Ini = f.caja(QStringLiteral("txtDia_Ini"), 2);
    txtMes_Ini = f.caja(QStringLiteral("txtMes_Ini"), 2);
    // The object name is spelled with "ñ" though the member is not, so a search by name has to use
    // "txtAño_Ini".
    txtAno_Ini = f.caja(QStringLiteral("txtAño_Ini"), 4);
    txtDia_Fin = f.caja(QStringLiteral("txtDia_Fin"), 2);
    txtMes_Fin = f.caja(QStringLiteral("txtMes_Fin"), 2);
    txtAno_Fin = f.caja(QStringLiteral("txtAño_Fin"), 4);
    lblFecNacim = f.etiqueta(QStringLiteral("lblFecNacim"), QStringLiteral("Fecha Inicial"));
    Label3 = f.etiqueta(QStringLiteral("Label3"), QStringLiteral("Fecha Final"));
    {
        auto* g = new QGridLayout(fraPeriodo);
        g->addWidget(f.etiqueta(QStringLiteral("Label22"), QStringLiteral("Día")), 0, 1, Qt::AlignCenter);
        g->addWidget(f.etiqueta(QStringLiteral("Label27"), QStringLiteral("Mes")), 0, 2, Qt::AlignCenter);
        g->addWidget(f.etiqueta(QStringLiteral("Label21"), QStringLiteral("Año")), 0, 3, Qt::AlignCenter);
        g->addWidget(lblFecNacim, 1, 0);
        g->addWidget(txtDia_Ini, 1, 1);
        g->addWidget(txtMes_Ini, 1, 2);
        g->addWidget(txtAno_Ini, 1, 3);
        g->addWidget(Label3, 2, 0);
        g->addWidget(txtDia_Fin, 2, 1);
        g->addWidget(txtMes_Fin, 2, 2);
        g->addWidget(txtAno_Fin, 2, 3);
        g->setRowStretch(3, 1);
    }
    f.celda(fraPeriodo);
    fraPeriodo_Resumen = f.marco(QStringLiteral("fraPeriodo_Resumen"), QStringLiteral("Período"));
    txtAno_Res = f.caja(QStringLiteral("txtAño_Res"), 4);
    txtMes_Res = f.caja(QStringLiteral("txtMes_Res"), 2);
    txtAno_Res_Hasta = f.caja(QStringLiteral("txtAño_Res_Hasta"), 4);
    txtMes_Res_Hasta = f.caja(QStringLiteral("txtMes_Res_Hasta"), 2);
    // Closed to typing: its year is copied from txtAno_Res in reglaCaja, which keeps a summary
    // period inside one year.
    txtAno_Res_Hasta->setEnabled(false);
    {
        auto* g = new QGridLayout(fraPeriodo_Resumen);
        g->addWidget(f.etiqueta(QStringLiteral("Label12"), QStringLiteral("Año")), 0, 1, Qt::AlignCenter);
        g->addWidget(f.etiqueta(QStringLiteral("Label13"), QStringLiteral("Mes")), 0, 2, Qt::AlignCenter);
        g->addWidget(f.etiqueta(QStringLiteral("lblDesde"), QStringLiteral("Desde")), 1, 0);
        g->addWidget(txtAno_Res, 1, 1);
        g->addWidget(txtMes_Res, 1, 2);
        g->addWidget(f.etiqueta(QStringLiteral("lblHasta"), QStringLiteral("Hasta")), 2, 0);
        g->addWidget(txtAno_Res_Hasta, 2, 1);
        g->addWidget(txtMes_Res_Hasta, 2, 2);
        g->setRowStretch(3, 1);
    }
    f.celda(fraPeriodo_Resumen);
}

// ==================================================================== the boxes

QList<QLineEdit*> frmConfig_Reportes::cajas() const
{
    // Gathers boxes from the periods, the geographic frame and the population filters, so all
    // three must have been built before this is called.
    const PeriodosReporte& p = periodos_;
    return {p.txtDia_Ini, p.txtMes_Ini,       p.txtAno_Ini,          p.txtDia_Fin, p.txtMes_Fin,
            p.txtAno_Fin, p.txtAno_Res,       p.txtMes_Res,          p.txtAno_Res_Hasta,
            p.txtMes_Res_Hasta, geografia_.txtAno_Prog, geografia_.txtMes, filtros_.txtMesesEmb};
}

// Meant to run after the parts are built, because it connects to the pointers they hold. The
// lambdas read numero_ when the event happens, so one set of connections serves whichever report
// is shown.
void frmConfig_Reportes::conectarCajas()
{
    const PeriodosReporte& p = periodos_;
    QList<QWidget*> coloreados;
    for (QLineEdit* c : cajas()) {
        coloreados << c;
        if (c != p.txtAno_Res_Hasta)
            instalarReglaTeclas(c, ReglaTeclas::DigitosYMenos);
        alPerderFoco(c, [this, c] { reglaCaja(c); });
        alTomarFoco(c, [c] { SeleccionarTexto(c); });
    }
    instalarColoresFoco(coloreados, coloreados);
    // a full box moves on to the next field
    QPushButton* generar = botones_.cmdGenerar;
    QLineEdit* ano = geografia_.txtAno_Prog;
    QLineEdit* mes = geografia_.txtMes;
    // Pairs of box and next field. The summary's final year is left out because it is disabled, so
    // txtMes_Res leads straight to txtMes_Res_Hasta; the last box of each chain leads to the
    // generate button.
    const QList<QPair<QLineEdit*, QWidget*>> siguiente{
        {p.txtDia_Ini, p.txtMes_Ini},    {p.txtMes_Ini, p.txtAno_Ini}, {p.txtAno_Ini, p.txtDia_Fin},
        {p.txtDia_Fin, p.txtMes_Fin},    {p.txtMes_Fin, p.txtAno_Fin}, {p.txtAno_Fin, generar},
        {p.txtAno_Res, p.txtMes_Res},    {p.txtMes_Res, p.txtMes_Res_Hasta}, {p.txtMes_Res_Hasta, generar},
        {ano, mes},                      {mes, generar}};
    for (const auto& s : siguiente) {
        QLineEdit* desde = s.first;
        QWidget* hacia = s.second;
        // textEdited comes only from the user's typing, so texts written by the rules, such as a
        // copied year or an added zero, do not move the focus.
        connect(desde, &QLineEdit::textEdited, this, [this, desde, hacia] {
            // A box counts as full at its maximum length: "3" in a day box stays, "31" moves on.
            if (desde->text().size() < desde->maxLength())
                return;
            // In report 91 the focus stays in the year, and in report 81 it stays in the final
            // month, even when the box is full.
            if (desde == periodos_.txtAno_Res && numero_ == 91)
                return;
            if (desde == periodos_.txtMes_Res_Hasta && numero_ == 81)
                return;
            // A target that the current report hides or disables leaves the focus where it is.
            if (hacia->isVisible() && hacia->isEnabled())
                hacia->setFocus(Qt::TabFocusReason);
        });
    }
    // months of pregnancy: the box holds the last key typed
    QLineEdit* meses = filtros_.txtMesesEmb;
    connect(meses, &QLineEdit::textEdited, this, [meses](const QString& t) {
        if (t.size() > 1)
            meses->setText(t.right(1));
    });
    // Room for two characters is what lets the next key arrive: with "3" in the box, typing 5
    // gives "35", which the handler above cuts to "5". With a length of one the second key would
    // be refused.
    meses->setMaxLength(2);
}

// Called by the rules of both year boxes. With 31, 02 and 2023, where the month has 28 days, the
// day becomes 28, while a 15 is left alone; an incomplete date, or a month whose length is not
// obtained, changes nothing.
void frmConfig_Reportes::reglaFinalAno()
{
    const PeriodosReporte& p = periodos_;
    // a final day past the month's length becomes its last day; a real day stays
    const QString dia = p.txtDia_Fin->text();
    if (dia.isEmpty() || p.txtMes_Fin->text().isEmpty() || p.txtAno_Fin->text().isEmpty())
        return;
    const QString dias = TraerDiasMes(p.txtMes_Fin->text(), p.txtAno_Fin->text());
    bool ok = false;
    const int d = dia.toInt(&ok);
    if (!dias.isEmpty() && ok && d > dias.toInt())
        p.txtDia_Fin->setText(dias);
}

// Picks the rule by comparing the box's pointer and answers false only after a rejection, which
// has already shown its message and returned the focus. An empty box passes, so this does not tell
// whether a required field was filled in.
bool frmConfig_Reportes::reglaCaja(QLineEdit* c)
{
    const PeriodosReporte& p = periodos_;
    marcarAplicado(c);
    QString t = c->text();
    auto rechazo = [c](const QString& texto) {
        MsgBox(texto, Icono::Critico);
        // The focus is set after the message has been shown, so that the user returns to the box
        // to correct it.
        c->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // one digit gets its zero
    auto conCero = [&] {
        // Answers whether a zero was added, and updates both t and the box, so the checks that
        // follow see the padded text: "5" becomes "05".
        if (t.size() != 1)
            return false;
        t.prepend(QLatin1Char('0'));
        c->setText(t);
        marcarAplicado(c);
        return true;
    };
    auto entre = [&](int maximo, const QString& texto) {
        bool ok = false;
        const int v = t.toInt(&ok);
        // Text that is not a whole number, such as "1-", is rejected like one out of range; "0"
        // becomes "00" first and then fails for being below 1.
        if (!ok || v < 1 || v > maximo)
            return rechazo(texto);
        return true;
    };
    auto diaOMes = [&](int maximo, const QString& texto) {
        if (t.isEmpty())
            return true;
        conCero();
        return entre(maximo, texto);
    };
    if (c == p.txtDia_Ini)
        return diaOMes(31, QStringLiteral("El día inicial debe estar entre 1 y 31"));
    if (c == p.txtMes_Ini)
        return diaOMes(12, QStringLiteral("El mes inicial debe estar entre 1 y 12"));
    if (c == p.txtDia_Fin)
        return diaOMes(31, QStringLiteral("El día final debe estar entre 1 y 31"));
    if (c == p.txtMes_Fin || c == p.txtMes_Res_Hasta)
        return diaOMes(12, QStringLiteral("El mes final debe estar entre 1 y 12"));
    if (c == p.txtAno_Ini) {
        if (t.isEmpty())
            return true;
        if (t.size() < 4)
            return rechazo(QStringLiteral("El año inicial debe contener cuatro dígitos"));
        // Leaving the initial year overwrites the final one, whatever it held. The copy comes
        // before reglaFinalAno because that rule reads the final year to find the month's length.
        p.txtAno_Fin->setText(t);
        marcarAplicado(p.txtAno_Fin);
        reglaFinalAno();
        return true;
    }
    if (c == p.txtAno_Fin) {
        if (!t.isEmpty() && t.size() < 4)
            return rechazo(QStringLiteral("El año final debe contener cuatro dígitos"));
        reglaFinalAno();
        return true;
    }
    if (c == p.txtAno_Res) {
        if (t.isEmpty())
            return true;
        if (t.size() < 4)
            return rechazo(QStringLiteral("El año debe contener cuatro dígitos"));
        p.txtAno_Res_Hasta->setText(t);
        marcarAplicado(p.txtAno_Res_Hasta);
        // Report 88's vaccines and age groups come from the programming of this year, so a new
        // year reloads them.
        if (numero_ == 88)
            recargarProgramacion();
        return true;
    }
    if (c == p.txtMes_Res) {
        if (t.isEmpty())
            return true;
        // a whole month loads the programmed age groups of the year
        if (!conCero())
            cargarComboGEdadProg();
        return entre(12, QStringLiteral("El mes inicial debe estar entre 1 y 12"));
    }
    // The remaining boxes, which are the programme's year and month, the months of pregnancy and
    // the closed final year, have no range rule here.
    return true;
}

}  // namespace vk
