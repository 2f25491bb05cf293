#include "ModGeneral.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "TrabajoLargo.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

namespace vk {

namespace {

// What was to be shown while a transaction was open, in the order it came.
struct MensajeRetenido {
    QString texto;
    Icono icono = Icono::Ninguno;
    QString titulo;
    QString ubicacion;  // a failure's location ("" for a warning)
    ErrorActual error;
    quint64 perdida = 0;  // a lost connection's finding (Conexion::perdidasHalladas), 0 for anything else
};

// The messages kept for the end of the shared connection's transaction, and the
// session they belong to. One thread at a time works on them: while a long job
// runs, its worker alone (the interface thread's reports and takes stop at the
// connection's answer that it is the job's); otherwise the interface thread. The
// job's start and end, on the interface thread, order the two.
struct Retenidos {
    QList<MensajeRetenido> lista;
    quint64 sesion = 0;
};
Retenidos& retenidos()
{
    static Retenidos r;
    return r;
}

// The last finding of a lost connection told to the user: every routine that
// fails with the same loss would otherwise say it again, and while the server is
// away each window would bring its own box.
quint64& perdidaMostrada()
{
    static quint64 n = 0;
    return n;
}

// While the box telling a loss waits for its click (read and written on the interface thread only).
bool avisandoPerdida = false;

void mostrarPerdida(const QString& texto, Icono icono, const QString& titulo)
{
    const bool antes = avisandoPerdida;
    avisandoPerdida = true;
    const auto alSalir = qScopeGuard([antes] { avisandoPerdida = antes; });
    servicioMensajes().mostrar(texto, icono, Botones::Aceptar, titulo.isNull() ? tituloPrograma() : titulo);
}

void mostrar(const MensajeRetenido& m)
{
    if (m.perdida == 0) {
        MsgBox(m.texto, m.icono, Botones::Aceptar, m.titulo);
        return;
    }
    if (m.perdida == perdidaMostrada())
        return;
    perdidaMostrada() = m.perdida;
    // A long job's box comes once the job has ended: the click that closes it is
    // the one not to count, not anything while the job ran.
    if (retenerMensajeDelTrabajo([texto = m.texto, icono = m.icono, titulo = m.titulo] {
            mostrarPerdida(texto, icono, titulo);
        }))
        return;
    mostrarPerdida(m.texto, m.icono, m.titulo);
}

// Whether the click or key delivered to `objeto` begins an action of the user's. One
// in a window that a routine brings up in its middle (a message box, the window of a
// wait for the server) goes on with that routine. A window-system window gets the
// event before its widget does, which decides.
bool comienzaAccion(QObject* objeto)
{
    if (objeto && objeto->isWindowType())
        return false;
    const QWidget* w = qobject_cast<QWidget*>(objeto);
    if (!w)
        return true;  // a shortcut's action
    const QWidget* ventana = w->window();
    return !qobject_cast<const QMessageBox*>(ventana) && ventana->objectName() != QLatin1String("VentanaConexion");
}

class VigiaAcciones final : public QObject {
public:
    explicit VigiaAcciones(QObject* padre) : QObject(padre) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        // A key bound to a shortcut reaches the program as this event alone when it
        // has no modifier.
        case QEvent::Shortcut:
            // One meaning of the user's action, for the try of a lost connection and
            // for what the loss box says of saving. A long job's worker owns the
            // connection meanwhile; its job ends with the loss.
            if (!avisandoPerdida && !trabajoLargoEnCurso() && comienzaAccion(objeto))
                gConexion.nuevaAccion();
            break;
        default: break;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

void mostrarRetenidos()
{
    // Shown one by one from a copy: a box's event loop may start another
    // transaction, and report inside it.
    QList<MensajeRetenido> lista;
    lista.swap(retenidos().lista);
    for (const MensajeRetenido& m : lista)
        mostrar(m);
}

bool retener(MensajeRetenido m)
{
    // The transaction of a long job running on another thread is not the caller's
    // to wait for: its message is shown (so, kept by the job) as outside one.
    if (gConexion.ocupadaPorOtroHilo() || gConexion.profundidadTransaccion() <= 0)
        return false;
    Retenidos& r = retenidos();
    // Kept messages of a connection that was closed meanwhile have no transaction to wait for.
    if (r.sesion != gConexion.sesion())
        r.lista.clear();
    r.sesion = gConexion.sesion();
    r.lista.append(std::move(m));
    gConexion.alTerminarTransaccion(mostrarRetenidos);
    return true;
}

}  // namespace

namespace {

// Whether the routine named in `ubicacion` ("frmX(cmdGrabar_Click)") saves or
// deletes, by its name: the routines of the Grabar, Guardar, Eliminar, Adicionar,
// Actualizar, Reemplazar and Confirmar buttons and their kin.
bool rutinaQueGuarda(const QString& ubicacion)
{
    const qsizetype abre = ubicacion.lastIndexOf(u'(');
    QStringView rutina = QStringView(ubicacion).mid(abre + 1);
    if (rutina.startsWith(QLatin1String("cmd"), Qt::CaseInsensitive))
        rutina = rutina.mid(3);
    static const QLatin1String kVerbos[] = {
        QLatin1String("Grabar"),     QLatin1String("Guardar"),    QLatin1String("Eliminar"),
        QLatin1String("Adi"),        QLatin1String("Actualizar"), QLatin1String("Reemplazar"),
        QLatin1String("Confirmar"),
    };
    for (const QLatin1String& v : kVerbos)
        if (rutina.startsWith(v, Qt::CaseInsensitive))
            return true;
    return false;
}

// What a lost connection's box says: what happened to the work, then what to do,
// from what the connection knows of the statements of this action of the user.
// When the action had saved something already (Conexion::guardoEnLaAccion), part of
// it may be saved, whatever the routine: the box never says that nothing was saved,
// nor to repeat the operation. Only when nothing of the user's had been sent may the
// routine's name tell a save's first reads from any other read.
QString textoPerdida(ErrorActual e, bool alSalir, const QString& ubicacion)
{
    if (InterrupcionDe(e) == Interrupcion::SinSaber)
        e.numero = kPerdidaSinSaber;
    else if (e.numero == kPerdidaSinTransaccion && rutinaQueGuarda(ubicacion))
        e.numero = kPerdidaNoGuardado;
    QString t;
    if (e.numero == kPerdidaSesionAjena) {
        t = e.descripcion + QStringLiteral(".");
        if (alSalir)
            return t + QStringLiteral("\n\nVAKELOR se cerrará sin registrar en la base de datos la salida de este "
                                      "usuario.");
        return t + QStringLiteral("\n\nVAKELOR ya no puede trabajar con la base de datos en esta sesión: cierre "
                                  "VAKELOR. Podrá volver a ingresar con este usuario cuando esa persona salga de "
                                  "VAKELOR.");
    }
    t = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
    if (alSalir)
        return t + QStringLiteral("\n\nVAKELOR se cerrará sin registrar en la base de datos la salida de este "
                                  "usuario.");
    if (e.numero == kPerdidaSinSaber)
        // Repeating a save the server did would record it twice (a dose given twice).
        return t + QStringLiteral(" No se sabe si el servidor alcanzó a guardar lo que se estaba guardando: revise "
                                  "antes de repetir la operación.\n\nCuando el servidor vuelva a estar disponible, "
                                  "VAKELOR se conectará de nuevo. Si no lo logra, cierre VAKELOR y vuelva a "
                                  "iniciarlo.");
    // Inside a transaction too, the number says it: one that held only reads and
    // work tables (a report's build) had nothing of the user's to save.
    if (e.numero == kPerdidaNoGuardado)
        t += QStringLiteral(" Lo que se estaba guardando no se guardó.");
    return t + QStringLiteral("\n\nEspere a que el servidor vuelva a estar disponible y repita la operación: "
                              "VAKELOR se conectará de nuevo. Si no lo logra, cierre VAKELOR y vuelva a iniciarlo.");
}

void reportar(const QString& ubicacion, bool alSalir)
{
    // A long job's worker leaves the cursor to the window that waits for it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && enHiloInterfaz())
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    gHuboError = true;
    MensajeRetenido m;
    if (Err().clase == ClaseError::ConexionPerdida) {
        // One text for every routine: what happened and what the user can do.
        gHuboErrorProceso = true;
        m.texto = textoPerdida(Err(), alSalir, ubicacion);
        m.icono = Icono::Critico;
        m.perdida = qMax<quint64>(1, gConexion.perdidasHalladas());
        qWarning("Se perdió la conexión con el servidor de base de datos en %s", qPrintable(ubicacion));
    } else if (Err().clase == ClaseError::TiempoAgotado) {
        gHuboErrorProceso = true;
        m.texto = QStringLiteral("No ha sido posible establecer comunicación con el equipo donde se encuentra la "
                                 "base de datos. \nSolicite al administrador del sistema compactar la base de "
                                 "datos y verifique nuevamente.");
        m.icono = Icono::Critico;
    } else {
        m.texto = QStringLiteral("Ha ocurrido un Error en ") + ubicacion + QStringLiteral("\n[ ") +
                  Err().descripcion + QStringLiteral(" ].");
        m.icono = Icono::Critico;
        m.titulo = QStringLiteral("Error");
    }
    m.ubicacion = ubicacion;
    m.error = Err();
    if (retener(m))
        return;  // Err() stays for the caller, who rolls back
    mostrar(m);
    Err().limpiar();
}

}  // namespace

Interrupcion InterrupcionDe(const ErrorActual& e)
{
    if (e.clase == ClaseError::Cancelada)
        return Interrupcion::Cancelada;
    if (e.clase != ClaseError::ConexionPerdida)
        return Interrupcion::Ninguna;
    if (e.numero != kPerdidaSesionAjena && (e.numero == kPerdidaSinSaber || gConexion.guardoEnLaAccion()))
        return Interrupcion::SinSaber;
    return Interrupcion::Perdida;
}

Interrupcion ReportarFalloDelTrabajo(const QString& ubicacion)
{
    const Interrupcion i = InterrupcionDe(Err());
    if (i == Interrupcion::Cancelada) {
        // The cancel is the user's own, and the job's box tells it: a box of an
        // "Error" before it would say twice what the user did.
        gHuboError = true;
        Err().limpiar();
        return i;
    }
    Mostrar_Error(ubicacion);
    Err().limpiar();
    return i;
}

void Mostrar_Error(const QString& ubicacion)
{
    reportar(ubicacion, false);
}

void Mostrar_ErrorAlSalir(const QString& ubicacion)
{
    reportar(ubicacion, true);
}

void Avisar(const QString& texto, Icono icono, const QString& titulo)
{
    if (!retener({texto, icono, titulo, QString(), ErrorActual(), 0}))
        MsgBox(texto, icono, Botones::Aceptar, titulo);
}

std::optional<FalloRetenido> TomarFalloRetenido()
{
    // Another thread's long job keeps its failures for itself.
    if (gConexion.ocupadaPorOtroHilo())
        return std::nullopt;
    QList<MensajeRetenido>& lista = retenidos().lista;
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (!lista[i].ubicacion.isEmpty()) {
            FalloRetenido f{lista[i].ubicacion, lista[i].error};
            lista.removeAt(i);
            return f;
        }
    return std::nullopt;
}

void VigilarAccionesUsuario()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    static QPointer<QApplication> vigilada;
    if (!app || vigilada == app)
        return;
    app->installEventFilter(new VigiaAcciones(app));
    vigilada = app;
}

}  // namespace vk
