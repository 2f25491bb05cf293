// Birth date, age and pregnancy of the vaccination window's person record.
#include "FichaPersona.h"
#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "RutaDosis.h"
#include "UsuarioVacunacion.h"

namespace vk {

namespace mu = ModUsrVacunacion;
using namespace usuarios;

// ------------------------------------------------------------------ birth date, age, pregnancy

namespace {


// Gives the day and month boxes their two-digit form: "5" becomes "05", "12" stays as it is, and
// an empty box is left untouched.
void rellenar(QLineEdit* caja)
{
    if (!caja->text().isEmpty())
        caja->setText(dosDigitos(caja->text()));
}

}  // namespace

// Checks the box just left first, and goes on to CompletarFechaNac only when the other two hold
// text as well. Every refusal returns at once, so one call shows at most one message.
void FichaPersona::FechaNac_LostFocus(CajaNac caja)
{
    QLineEdit* dia = ui->txtDia_Nac;
    QLineEdit* mes = ui->txtMes_Nac;
    QLineEdit* ano = ui->txtAno_Nac;
    const int anoActual = QDate::currentDate().year();
    // Returns nothing on purpose: the branches below can write "return rehusar(...)" to report,
    // empty the box, give it back the focus and leave in one statement.
    const auto rehusar = [](QLineEdit* c, const QString& texto) {
        critico(texto);
        c->clear();
        c->setFocus(Qt::OtherFocusReason);
    };
    // True means the year has already been refused and reported, so the caller must stop. An empty
    // year is not short: it gives false.
    const auto anoCorto = [&] {
        if (!ano->text().isEmpty() && ano->text().size() < 4) {
            rehusar(ano, QStringLiteral("El año de nacimiento debe contener cuatro dígitos"));
            return true;
        }
        return false;
    };
    QLineEdit* propia = caja == CajaNac::Dia ? dia : caja == CajaNac::Mes ? mes : ano;
    // An emptied box is no error. The age goes back to "0" and nothing is asked of the other two
    // boxes.
    if (propia->text().isEmpty()) {
        ui->txtEdad->setText(QStringLiteral("0"));
        return;
    }
    if (caja == CajaNac::Dia) {
        rellenar(dia);
        const std::optional<int> d = numeroCaja(dia);
        // The limit is 31 whatever the month. A day such as 31/02 passes here and is refused in
        // CompletarFechaNac, where the whole date is built.
        if (!d || *d < 1 || *d > 31)
            return rehusar(dia, QStringLiteral("El día debe estar entre 1 y 31"));
        if (mes->text().isEmpty() || ano->text().isEmpty())
            return;
        if (anoCorto())
            return;
        // Only the year is compared here. A later day or month within the current year gets
        // through and is caught by the comparison with today in CompletarFechaNac.
        if (numeroCaja(ano).value_or(0) > anoActual)
            return rehusar(ano, QStringLiteral("El año de Nacimiento debe ser menor o igual al Año Actual"));
    } else if (caja == CajaNac::Mes) {
        rellenar(mes);
        const std::optional<int> m = numeroCaja(mes);
        if (!m || *m < 1 || *m > 12)
            return rehusar(mes, QStringLiteral("El Mes debe estar entre 1 y 12"));
        if (dia->text().isEmpty() || ano->text().isEmpty())
            return;
        if (anoCorto())
            return;
        if (numeroCaja(ano).value_or(0) > anoActual)
            return rehusar(ano, QStringLiteral("El año de Nacimiento debe ser anterior o igual al año actual"));
    } else {
        // The year is judged only once day and month are filled. A short year typed first stays
        // without a message here, and anoCorto reports it when the day or the month is left.
        if (dia->text().isEmpty() || mes->text().isEmpty())
            return;
        if (ano->text().size() < 4 || !numeroCaja(ano))
            return rehusar(ano, QStringLiteral("El año de nacimiento debe contener cuatro dígitos"));
        if (*numeroCaja(ano) > anoActual)
            return rehusar(ano, QStringLiteral("El año de nacimiento debe ser anterior o igual al actual"));
        if (*numeroCaja(ano) < 1900)
            return rehusar(ano, QStringLiteral("El año de nacimiento debe ser mayor a 1900"));
    }
    // The branches check the range of the box left, not of its neighbours, so all three are read
    // again. Leaving the day with "13" still in the month ends here without a message, since the
    // month reports itself when it is left.
    const std::optional<int> d = numeroCaja(dia);
    const std::optional<int> m = numeroCaja(mes);
    if (!d || !m || !numeroCaja(ano) || *m < 1 || *m > 12 || *d < 1 || *d > 31)
        return;
    CompletarFechaNac(caja);
}

namespace usuarios {

// The person's age group for the age, sex and pregnancy letters, and whether the
// person holds every application of that group's adequate schedule: shown in the
// "Esquema adecuado para la edad" options and stored on the person at once. A group
// without adequate-schedule rows leaves the options as they are. A failure is
// reported and the caller goes on.
void evaluarEsquemaAdecuado(Ui::frmUsuarios& ui, PacienteActual& p, int edad, const QString& unidad,
                            const QString& sexo, const QString& embarazo, const QString& numDoc)
{
    // The failure place is shared by the module. It is emptied first so that whatever is read at
    // the end comes from this call.
    mu::gUbicacionFallo.clear();
    bool ok = true;
    // An empty code with ok still true means that no group fits, which is not a failure: the
    // options are then left alone and nothing is reported.
    p.gCodGrupoEdadUsr = mu::TraerCodigoGrupoEdadUnico(edad, unidad, sexo, embarazo, &ok);
    if (ok && !p.gCodGrupoEdadUsr.isEmpty()) {
        // The options travel both ways. What the window shows goes in first, so if the evaluation
        // changes nothing, the same option is marked again below.
        p.optEsquema = {ui.optEsquema_0->isChecked(), ui.optEsquema_1->isChecked()};
        ok = mu::TerminaEsquema_Edad(p, p.gCodGrupoEdadUsr, numDoc, p.gCodTipoId, QStringLiteral("H"));
        if (ok) {
            if (p.optEsquema[0])
                ui.optEsquema_0->setChecked(true);
            else if (p.optEsquema[1])
                ui.optEsquema_1->setChecked(true);
            else
                desmarcarOpciones({ui.optEsquema_0, ui.optEsquema_1});
        }
    }
    if (!ok) {
        // When the failing step left no place of its own, the name of the evaluation is shown
        // instead.
        Mostrar_Error(mu::gUbicacionFallo.isEmpty() ? QStringLiteral("ModUsrVacunacion(TerminaEsquema_Edad)")
                                                    : mu::gUbicacionFallo);
        mu::gUbicacionFallo.clear();
    }
}

}  // namespace usuarios

// Takes the three boxes as one date and refreshes what depends on it: age, unit, pregnancy and,
// for a person being modified, the age group. The caller has already checked each box by itself;
// the box left only changes the wording of one message.
void FichaPersona::CompletarFechaNac(CajaNac caja)
{
    // A box without a number counts as 0, which QDate does not accept as month or day, so it ends
    // as an incorrect date. Today itself is accepted, as for a newborn.
    const QDate fecha(numeroCaja(ui->txtAno_Nac).value_or(0), numeroCaja(ui->txtMes_Nac).value_or(0),
                      numeroCaja(ui->txtDia_Nac).value_or(0));
    const QDate hoy = QDate::currentDate();
    QString mensaje;
    if (!fecha.isValid())
        mensaje = QStringLiteral("La fecha de nacimiento no es correcta. Verifique");
    else if (fecha > hoy)
        mensaje = caja == CajaNac::Dia
                      ? QStringLiteral("La fecha de nacimiento debe ser menor o igual que la fecha del sistema")
                      : QStringLiteral("La fecha de nacimiento debe ser anterior o igual que la fecha del sistema");
    // The fault may lie in any of the three boxes, so all are emptied and entry starts again at
    // the day.
    if (!mensaje.isEmpty()) {
        critico(mensaje);
        ui->txtDia_Nac->clear();
        ui->txtMes_Nac->clear();
        ui->txtAno_Nac->clear();
        ui->txtDia_Nac->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString texto = textoFecha(fecha);
    // The age and its unit come back in mu::gEdadCalculada and mu::gUnidadEdadCalculada, which are
    // read from here on. If the calculation fails, the age shown before stays.
    if (!mu::CalcularEdad(texto, textoFecha(hoy)))
        return;
    // Age and unit must be on screen before the pregnancy step, because puedeEstarEmbarazada reads
    // them from these controls and not from the calculated values.
    ui->txtEdad->setText(QString::number(mu::gEdadCalculada));
    ui->lbl_MediEdad->setText(textoUnidad(mu::gUnidadEdadCalculada));
    ui->lbl_MediEdad->show();
    if (ui->optF->isChecked()) {
        if (puedeEstarEmbarazada()) {
            mostrarEmbarazo(true);
        } else {
            limpiarEmbarazo();
            mostrarEmbarazo(false);
        }
        ui->optNO->setChecked(true);
        optNO_Click();
    }
    // A person being modified gets the group of the new age at once.
    if (v_.modo() == 2) {
        // With neither sex marked, the sex goes as an empty text. Pregnancy is "S" only for a
        // woman with the yes option marked, and "N" in every other case.
        const bool mujer = ui->optF->isChecked();
        const QString sexo = mujer ? QStringLiteral("F") : ui->optM->isChecked() ? QStringLiteral("M") : QString();
        const QString embarazo = mujer && ui->optSI->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        evaluarEsquemaAdecuado(*ui, reg_.paciente, mu::gEdadCalculada, mu::gUnidadEdadCalculada, sexo, embarazo,
                               ui->txtDocIdentidad->text());
    }
}

// Decides from what the window shows at this moment, so callers must have written txtEdad and
// lbl_MediEdad before. An age that is not a number counts as 0.
bool FichaPersona::puedeEstarEmbarazada() const
{
    return mu::PuedeEstarEmbarazada(ui->optF->isChecked(), ui->txtEdad->text().toInt(),
                                    unidadDeTexto(ui->lbl_MediEdad->text()));
}

// Changes visibility only. The boxes keep their text while hidden, so callers that want the data
// gone also call limpiarEmbarazo.
void FichaPersona::mostrarEmbarazo(bool visible)
{
    // The copies in the other tabs' headers follow the record: a man or a child shows
    // no pregnancy anywhere.
    for (QWidget* f : {static_cast<QWidget*>(ui->fraEmbarazada), static_cast<QWidget*>(ui->fraEmbarazo_0),
                       static_cast<QWidget*>(ui->fraEmbarazo_1), static_cast<QWidget*>(ui->fraEmbarazo_2)})
        f->setVisible(visible);
}

// Empties the text alone: whether the boxes are enabled or visible is decided by the option
// handlers.
void FichaPersona::limpiarEmbarazo()
{
    for (QLineEdit* c : {ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtMesesEmb, ui->txtTrimestre})
        c->clear();
}

void FichaPersona::optM_Click()
{
    mostrarEmbarazo(false);
    ui->txtMesesEmb->setText(QStringLiteral("0"));
    ui->txtTrimestre->setText(QStringLiteral("0"));
}

// Without an age nothing can be decided yet. CompletarFechaNac repeats these same steps once the
// birth date gives one.
void FichaPersona::optF_Click()
{
    if (ui->txtEdad->text().isEmpty())
        return;
    if (puedeEstarEmbarazada()) {
        mostrarEmbarazo(true);
    } else {
        limpiarEmbarazo();
        mostrarEmbarazo(false);
    }
    ui->optNO->setChecked(true);
    optNO_Click();
}

// The trimester is emptied but not disabled with the others, as it is worked out from the months.
void FichaPersona::optNO_Click()
{
    for (QLineEdit* c : {ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtMesesEmb})
        c->setEnabled(false);
    limpiarEmbarazo();
}

void FichaPersona::optSI_Click()
{
    if (ui->txtEdad->text().isEmpty())
        return;
    // A yes that age and sex do not allow is turned back into a no, without a message.
    if (!puedeEstarEmbarazada()) {
        mostrarEmbarazo(false);
        limpiarEmbarazo();
        ui->optNO->setChecked(true);
        return;
    }
    mostrarEmbarazo(true);
    for (QWidget* w : {static_cast<QWidget*>(ui->lblFUM), static_cast<QWidget*>(ui->lblMesesEmb),
                       static_cast<QWidget*>(ui->lblTrimestre), static_cast<QWidget*>(ui->txtTrimestre)})
        w->show();
    for (QLineEdit* c : {ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtMesesEmb}) {
        c->show();
        c->setEnabled(true);
    }
}

// Checks the box left, then waits in silence until the three are filled. A day or month out of
// range keeps its text for correction, unlike in the birth date, where it is emptied.
void FichaPersona::FechaFum_LostFocus(CajaFum caja)
{
    QLineEdit* dia = ui->txtDia_FUM;
    QLineEdit* mes = ui->txtMes_FUM;
    QLineEdit* ano = ui->txtAno_FUM;
    if (caja == CajaFum::Dia && !dia->text().isEmpty()) {
        rellenar(dia);
        // Only the upper limit is tested. A "00" goes on and is refused below with the whole date,
        // since QDate has no day or month 0.
        if (!numeroCaja(dia) || *numeroCaja(dia) > 31) {
            critico(QStringLiteral("El día de última menstruación debe estar entre 1 y 31"));
            dia->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (caja == CajaFum::Mes && !mes->text().isEmpty()) {
        rellenar(mes);
        if (!numeroCaja(mes) || *numeroCaja(mes) > 12) {
            critico(QStringLiteral("El mes de última menstruación debe estar entre 1 y 12"));
            mes->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (caja == CajaFum::Ano && !ano->text().isEmpty() && (ano->text().size() < 4 || !numeroCaja(ano))) {
        critico(QStringLiteral("El año de última menstruación debe contener cuatro dígitos"));
        ano->clear();
        ano->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (dia->text().isEmpty() || mes->text().isEmpty() || ano->text().isEmpty())
        return;
    const QDate fecha(numeroCaja(ano).value_or(0), numeroCaja(mes).value_or(0), numeroCaja(dia).value_or(0));
    if (!fecha.isValid()) {
        critico(caja == CajaFum::Ano ? QStringLiteral("Verifique la fecha de última menstruación esta incorrecta")
                                     : QStringLiteral("Verifique la fecha de última menstruación Está incorrecta"));
        dia->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Today is allowed. A future date also empties the months and the trimester, so no figures
    // from an earlier date remain beside it.
    if (fecha > QDate::currentDate()) {
        critico(caja == CajaFum::Dia
                    ? QStringLiteral("La fecha de última menstruación debe ser anterior o igual a la fecha actual")
                    : QStringLiteral("La fecha de última menstruación debe ser anterior o igual a la fecha Actual"));
        limpiarEmbarazo();
        dia->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (caja == CajaFum::Ano && fecha.year() <= 1899) {
        critico(QStringLiteral("El año de última menstruación debe ser mayor a 1900"));
        ano->clear();
        ano->setFocus(Qt::OtherFocusReason);
        return;
    }
    Calcular_Meses_Emb();
}

void FichaPersona::Calcular_Meses_Emb()
{
    const QDate fum(numeroCaja(ui->txtAno_FUM).value_or(0), numeroCaja(ui->txtMes_FUM).value_or(0),
                    numeroCaja(ui->txtDia_FUM).value_or(0));
    if (!fum.isValid())
        return;
    const int m = mu::MesesCalendario(fum, QDate::currentDate());
    intMesesEmbUsr = m;
    // Nine months is the most accepted, the same ceiling that txtMesesEmb_LostFocus applies to
    // typed months.
    if (m >= 10) {
        critico(QStringLiteral("Sobrepasa el número máximo de meses de embarazo"));
        limpiarEmbarazo();
        ui->txtDia_FUM->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui->txtTrimestre->setText(QString::number(mu::TrimestreEmbarazo(m)));
    ui->txtMesesEmb->setText(QString::number(m));
    for (QWidget* w : {static_cast<QWidget*>(ui->lblTrimestre), static_cast<QWidget*>(ui->txtTrimestre),
                       static_cast<QWidget*>(ui->lblMesesEmb), static_cast<QWidget*>(ui->txtMesesEmb)})
        w->show();
}

// Remembers the count on entry, with 0 for an empty box, so that leaving the box can tell whether
// it was changed.
void FichaPersona::txtMesesEmb_GotFocus()
{
    intMesesEmbAnt = numeroCaja(ui->txtMesesEmb).value_or(0);
    SeleccionarTexto(ui->txtMesesEmb);
}

// Works the opposite way to Calcular_Meses_Emb: typed months give the trimester and an estimated
// date of last menstruation.
void FichaPersona::txtMesesEmb_LostFocus()
{
    const std::optional<int> m = numeroCaja(ui->txtMesesEmb);
    // Leaving with the same number must do nothing: otherwise merely passing through the box would
    // replace an exact date typed by the user with the estimated one. Counts outside 1 to 9 also
    // change nothing.
    if (!m || *m <= 0 || *m > 9 || *m == intMesesEmbAnt)
        return;
    ui->txtTrimestre->setText(QString::number(mu::TrimestreEmbarazo(*m)));
    const QDate fum = mu::FumDesdeMeses(*m, QDate::currentDate());
    // Day and month are padded to two digits, 5 giving "05", the form rellenar leaves in typed
    // ones.
    ui->txtDia_FUM->setText(QStringLiteral("%1").arg(fum.day(), 2, 10, QLatin1Char('0')));
    ui->txtMes_FUM->setText(QStringLiteral("%1").arg(fum.month(), 2, 10, QLatin1Char('0')));
    ui->txtAno_FUM->setText(QString::number(fum.year()));
    intMesesEmbAnt = *m;
}

}  // namespace vk
