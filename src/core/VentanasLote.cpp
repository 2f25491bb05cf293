/*
 * Serves windows that run batch work: it checks a typed year and month, builds a form of place
 * lists, and runs the database compaction behind its own refusals. The period checks have two
 * entries, the event filter when a box loses the focus and comprobar() when called, and both end
 * in the same two tests, which show their own message. The compaction asks about other users
 * first, then the user, and only then starts the work. The main window is found anew among the
 * top-level widgets at each call, so no pointer to it is kept.
 */
#include "VentanasLote.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "Conexion.h"
#include "EnLinea.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

namespace vk {

// The year box is the parent, so this filter is destroyed with it and needs no other owner.
CajasPeriodo::CajasPeriodo(QLineEdit* ano, QLineEdit* mes, bool hastaHoy)
    : QObject(ano), ano_(ano), mes_(mes), hastaHoy_(hastaHoy), vigiaAno_(ano), vigiaMes_(mes)
{
    ano_->installEventFilter(this);
    mes_->installEventFilter(this);
}

bool CajasPeriodo::anoValido() const
{
    const QString t = ano_->text();
    if (t.isEmpty())
        return true;
    QString mensaje;
    // toInt() gives 0 for text that is not a number, so letters and "0" both stop here. The length
    // comes last: "24" is neither zero nor after today, and is refused for having 2 characters.
    if (t.toInt() == 0)
        mensaje = QStringLiteral("debe suministrar un año valido");
    else if (hastaHoy_ && t.toInt() > QDate::currentDate().year())
        mensaje = QStringLiteral("el año no debe ser posterior que el año actual");
    else if (t.size() < 4)
        mensaje = QStringLiteral("El año debe contener 4 digitos");
    if (mensaje.isEmpty())
        return true;
    MsgBox(mensaje, Icono::Critico);
    return false;
}

bool CajasPeriodo::mesValido() const
{
    if (mes_->text().isEmpty())
        return true;
    // The box itself is rewritten, though the method is const. "0" becomes "00" and is still
    // refused, as its value is 0.
    if (mes_->text().size() == 1)
        mes_->setText(QStringLiteral("0") + mes_->text());
    const int mes = mes_->text().toInt();
    const QDate hoy = QDate::currentDate();
    QString mensaje;
    // The month is compared with today's only when the year box holds the current year; with an
    // empty year, which reads as 0, just the range 1 to 12 counts.
    if (mes < 1 || mes > 12)
        mensaje = QStringLiteral("El mes debe estar entre 1 y 12");
    else if (hastaHoy_ && ano_->text().toInt() == hoy.year() && mes > hoy.month())
        mensaje = QStringLiteral("El mes no debe ser posterior al mes actual");
    if (mensaje.isEmpty())
        return true;
    MsgBox(mensaje, Icono::Critico);
    return false;
}

// True does not mean that the boxes are filled, since empty ones pass. The year goes first because
// the month's test reads it, and a refused year leaves the month untested.
bool CajasPeriodo::comprobar() const
{
    if (!anoValido()) {
        ano_->setFocus();
        return false;
    }
    if (!mesValido()) {
        mes_->setFocus();
        return false;
    }
    return true;
}

bool CajasPeriodo::eventFilter(QObject* objeto, QEvent* evento)
{
    // Each watch must see every event of its own box, not just FocusOut, because it renews its
    // note on Show and FocusIn. Returning false lets the event go on to the box.
    if (objeto == ano_ && !vigiaAno_.puedeAtender(evento))
        return false;
    if (objeto == mes_ && !vigiaMes_.puedeAtender(evento))
        return false;
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == ano_ && !anoValido())
            ano_->setFocus();
        else if (objeto == mes_ && !mesValido())
            mes_->setFocus();
    }
    return QObject::eventFilter(objeto, evento);
}

// The four pointers are outputs, overwritten here; the lists belong to the returned frame.
QGroupBox* marcoLugarPrestadora(QWidget* padre, QComboBox*& pais, QComboBox*& depto, QComboBox*& mpio,
                                QComboBox*& ips)
{
    auto* marco = new QGroupBox(padre);
    auto* forma = new QFormLayout(marco);
    pais = listaConNombre(marco, "cmbPais", 28);
    depto = listaConNombre(marco, "cmbDepto", 28);
    mpio = listaConNombre(marco, "cmbMpio", 28);
    ips = listaConNombre(marco, "cmbIps", 28);
    forma->addRow(QStringLiteral("País"), pais);
    forma->addRow(QStringLiteral("Departamento"), depto);
    forma->addRow(QStringLiteral("Municipio"), mpio);
    forma->addRow(QStringLiteral("Inst. Prestadora"), ips);
    return marco;
}

void MensajeUsuariosEnLinea(const QString& proceso)
{
    MsgBox(TextoUsuariosEnLinea(proceso), Icono::Critico);
}

QProgressBar* BarraEstadoPrincipal()
{
    // A visible main window without such a bar does not end the search; the next one is tried.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principal = qobject_cast<QMainWindow*>(w);
        if (!principal || !principal->isVisible())
            continue;
        // statusBar() would make one where there is none.
        if (auto* estado = principal->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            if (auto* barra = estado->findChild<QProgressBar*>())
                return barra;
    }
    return nullptr;
}

bool Compactar_BD(bool preguntar, QProgressBar* barra)
{
    bool ok = true;
    // A true answer with ok false means that the check itself failed: the error is shown instead
    // of the refusal, and nothing is compacted either way.
    if (HayUsuariosEnLinea(QString(), &ok)) {
        if (!ok)
            Mostrar_Error(QStringLiteral("ModBaseDatos(Compactar_BD)"));
        else
            MensajeUsuariosEnLinea(QStringLiteral("el proceso de Compactar la base de datos"));
        return false;
    }
    // The question is whether to skip, so Sí leaves without compacting. False therefore stands for
    // a refusal, a skip or a failure alike.
    if (!gConexion.esServidor() && preguntar &&
        MsgBox(QStringLiteral("Se compactará su base de datos para eliminar espacios inutilizados.\n"
                              "Este proceso toma varios minutos.\n¿ Desea OMITIRLO en este momento ?"),
               Icono::Pregunta, Botones::SiNo, QStringLiteral("Compactar base de datos VAKELOR")) == Respuesta::Si)
        return false;
    AvisosModulo avisos;
    bool compactada = false;
    // The work writes compactada and avisos through references to these locals, so both must
    // outlive it and are read only after this call returns.
    ejecutarConBarraOcupada(barra ? barra : BarraEstadoPrincipal(),
                            [&] { compactada = CompactarBaseDatos(preguntar, avisos); });
    MostrarAvisos(avisos);
    return compactada;
}

void OcultarMensajesPrincipal()
{
    // Goes on through every visible main window, and one without the label is passed over.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principal = qobject_cast<QMainWindow*>(w);
        if (!principal || !principal->isVisible())
            continue;
        if (auto* etiqueta = principal->findChild<QLabel*>(QStringLiteral("lblMensajes")))
            etiqueta->hide();
    }
}

}  // namespace vk
