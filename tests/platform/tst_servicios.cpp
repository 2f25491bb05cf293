// The platform stand-ins: scripted messages driving a window, dialogs, the single
// instance, forced formats, version texts and the help window.
#include "Dialogos.h"
#include "Formatos.h"
#include "InstanciaUnica.h"
#include "MensajesGuionados.h"
#include "UsuarioDialogos.h"
#include "Rutas.h"
#include "VentanaAyuda.h"
#include "VentanaPrueba.h"
#include "Version.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QQueue>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QCompleter>
#include <QDir>
#include <QRegularExpression>
#include <QTreeView>
#include <QVBoxLayout>

#include <ctime>
#include <functional>

using namespace vk;
using namespace vk::prueba;

namespace {

// A tiny window in the program's style: saving asks for confirmation first.
class VentanaEjemplo : public QDialog {
public:
    VentanaEjemplo()
    {
        auto* capa = new QVBoxLayout(this);
        txtNombre = new QLineEdit(this);
        txtNombre->setObjectName(QStringLiteral("txtNombre"));
        auto* cmdGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
        cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
        capa->addWidget(txtNombre);
        capa->addWidget(cmdGrabar);
        connect(cmdGrabar, &QPushButton::clicked, this, [this] {
            if (txtNombre->text().isEmpty()) {
                MsgBox(QStringLiteral("Digite el nombre"), Icono::Critico, Botones::Aceptar,
                       QStringLiteral("VERIFIQUE"));
                return;
            }
            if (MsgBox(QStringLiteral("¿Desea grabar ") + txtNombre->text() + QStringLiteral("?"),
                       Icono::Pregunta, Botones::SiNo) == Respuesta::Si)
                grabado = txtNombre->text();
        });
    }
    QLineEdit* txtNombre;
    QString grabado;
};

// A window of the program under the task windows: two boxes, the focus in the
// second.
class VentanaDosCajas : public QWidget {
public:
    VentanaDosCajas()
    {
        auto* capa = new QVBoxLayout(this);
        primera = new QLineEdit(this);
        segunda = new QLineEdit(this);
        capa->addWidget(primera);
        capa->addWidget(segunda);
    }
    QLineEdit* primera;
    QLineEdit* segunda;
};

// A task window as the program's: "&Cerrar" asks first whether to leave, then
// closes; Escape closes without asking; "&Abrir" opens another task window over it;
// "&Ver" asks whether to see a report, then shows it in a window of its own over
// the task window, as the report preview does.
class VentanaTarea : public QDialog {
public:
    explicit VentanaTarea(QWidget* padre) : QDialog(padre)
    {
        auto* capa = new QVBoxLayout(this);
        caja = new QLineEdit(this);
        cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
        abrir = new QPushButton(QStringLiteral("&Abrir"), this);
        ver = new QPushButton(QStringLiteral("&Ver"), this);
        capa->addWidget(caja);
        capa->addWidget(cerrar);
        capa->addWidget(abrir);
        capa->addWidget(ver);
        connect(ver, &QPushButton::clicked, this, [this] {
            if (MsgBox(QStringLiteral("¿Desea visualizarlo en este momento?"), Icono::Pregunta, Botones::SiNo) !=
                Respuesta::Si)
                return;
            auto* v = new VentanaDosCajas;
            v->setParent(this, Qt::Window);
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->show();
            informe = v;
        });
        connect(cerrar, &QPushButton::clicked, this, [this] {
            if (MsgBox(QStringLiteral("¿Está seguro de salir?"), Icono::Pregunta, Botones::SiNo) == Respuesta::Si)
                accept();
        });
        connect(abrir, &QPushButton::clicked, this, [this] {
            VentanaTarea otra(this);
            otra.exec();
        });
    }
    QLineEdit* caja;
    QPushButton* cerrar;
    QPushButton* abrir;
    QPushButton* ver;
    QPointer<VentanaDosCajas> informe;
};

// Steps run one after another from the event loop, whichever loop runs (a task
// window's, a box's): each is tried every few milliseconds until it says it is done.
// Whatever a step starts that waits (a click that opens a box) is started after
// the step, so that the steps keep running inside it.
class Guion : public QObject {
public:
    Guion() { reloj_ = startTimer(10); }
    void paso(std::function<bool()> f) { pasos_.enqueue(std::move(f)); }
    // Presses `tecla` in the active window, where its focus is, once `ventana` is
    // the active one.
    void pulsarEn(std::function<QWidget*()> ventana, Qt::Key tecla)
    {
        paso([ventana, tecla] {
            QWidget* w = ventana();
            if (!w || QApplication::activeWindow() != w)
                return false;
            QTimer::singleShot(0, w, [w, tecla] {
                QWidget* foco = QApplication::focusWidget();
                QTest::keyClick(foco && foco->window() == w ? foco : w, tecla);
            });
            return true;
        });
    }
    qsizetype pendientes() const { return pasos_.size(); }

protected:
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() != reloj_ || pasos_.isEmpty())
            return;
        if (pasos_.head()()) {
            pasos_.dequeue();
            esperas_ = 0;
        } else if (++esperas_ > 500) {
            // A step that never comes leaves the test failing, not waiting for ever.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        }
    }

private:
    QQueue<std::function<bool()>> pasos_;
    int reloj_ = 0;
    int esperas_ = 0;
};

QMessageBox* cajaAbierta()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

}  // namespace

class TstServicios : public QObject {
    Q_OBJECT
private slots:
    void ventanaConPreguntaGuionada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("grabado");
        QTest::newRow("si") << "PEDRO" << int(Respuesta::Si) << "PEDRO";
        QTest::newRow("no") << "PEDRO" << int(Respuesta::No) << "";
    }
    void ventanaConPreguntaGuionada()
    {
        QFETCH(QString, texto);
        QFETCH(int, respuesta);
        QFETCH(QString, grabado);
        MensajesGuionados mensajes;
        VentanaEjemplo v;
        v.show();
        escribir(control<QLineEdit>(&v, QStringLiteral("txtNombre")), texto);
        mensajes.responder(Respuesta(respuesta));
        clic(control<QPushButton>(&v, QStringLiteral("cmdGrabar")));
        QCOMPARE(v.grabado, grabado);
        QCOMPARE(mensajes.vistos().size(), 1);
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("¿Desea grabar PEDRO?"));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Pregunta);
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VAKELOR"));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void mensajeSinRespuestaQuedaRegistrado()
    {
        MensajesGuionados mensajes;
        VentanaEjemplo v;
        v.txtNombre->setText(QStringLiteral("ANA"));
        clic(control<QPushButton>(&v, QStringLiteral("cmdGrabar")));
        // An unanswered question is answered No and recorded, so the test can fail on it.
        QCOMPARE(v.grabado, QString());
        QCOMPARE(mensajes.sinRespuesta(), QStringList{QStringLiteral("¿Desea grabar ANA?")});
    }

    void avisoNoConsumeRespuestas()
    {
        MensajesGuionados mensajes;
        VentanaEjemplo v;
        mensajes.responder(Respuesta::Si);
        clic(control<QPushButton>(&v, QStringLiteral("cmdGrabar")));
        QVERIFY(mensajes.vio(QStringLiteral("Digite el nombre")));
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(mensajes.respuestasPendientes(), 1);
    }

    void dialogosGuionados()
    {
        DialogosGuionados dialogos;
        dialogos.responderRuta(QStringLiteral("/tmp/a.txt"));
        dialogos.responderColor(QColor(Qt::red));
        QCOMPARE(servicioDialogos().abrirArchivo(nullptr, QStringLiteral("Abrir"), {}, {}),
                 QStringLiteral("/tmp/a.txt"));
        QCOMPARE(servicioDialogos().elegirColor(nullptr, Qt::white).value(), QColor(Qt::red));
        // Nothing queued: the dialog is cancelled and recorded.
        QCOMPARE(servicioDialogos().guardarArchivo(nullptr, QStringLiteral("Guardar"), {}, {}), QString());
        QCOMPARE(dialogos.sinRespuesta(), QStringList{QStringLiteral("Guardar")});
    }

    // The real box belongs to the window the user is in, and so does one shown when
    // no window is active: right after the file dialog over it or a box was closed,
    // before the window manager has activated the window under it again. A box of no
    // window is the whole program's, and once it is answered the window manager
    // activates any of the program's windows. The boxes are answered with Enter.
    void cajaDeLaVentanaTrasUnDialogo()
    {
        QTemporaryDir dir;
        Abierta<QDialog> v;
        UsuarioDialogos usuario;
        usuario.pulsar(Qt::Key_Return);
        usuario.escribir(QStringLiteral("informe"));
        usuario.pulsar(Qt::Key_Return);
        usuario.pulsar(Qt::Key_Return);
        MsgBox(QStringLiteral("Se escribirá el informe"), Icono::Informacion);
        const QString ruta = servicioDialogos().guardarArchivo(v.w.get(), QStringLiteral("Guardar"), dir.path(),
                                                               QStringLiteral("Archivos de texto(*.txt)"));
        QCOMPARE(ruta, QDir(dir.path()).filePath(QStringLiteral("informe.txt")));
        MsgBox(QStringLiteral("No se pudo escribir el informe"), Icono::Critico);
        MsgBox(QStringLiteral("Vuelva a intentarlo"), Icono::Exclamacion);
        QVERIFY(!usuario.cancelado);
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(usuario.preguntas, QStringList({QStringLiteral("Se escribirá el informe"),
                                                 QStringLiteral("No se pudo escribir el informe"),
                                                 QStringLiteral("Vuelva a intentarlo")}));
        QList<QWindow*> duenos;
        for (const QPointer<QWindow>& dueno : std::as_const(usuario.duenos))
            duenos << dueno.data();
        QCOMPARE(duenos, QList<QWindow*>(3, v.w->windowHandle()));
    }

    // Once a window of the program closes, the window the user returns to is active
    // and the control that had its focus has it again, so that the next keys reach
    // it, also when no window manager activates it again (the test platform has
    // none): after a question answered just before the window closed, after Escape,
    // from a window opened over another (back to the one that opened it, then to the
    // first), and after a window destroyed while it was the active one. A window
    // shown after a question (a report) is the active one, and so it is again after a
    // dialog over it closed; once it closes the task window under it is.
    void activaTrasCerrarUnaVentana_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("pregunta y cerrar") << "pregunta";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("ventana sobre ventana") << "encima";
        QTest::newRow("destruida") << "destruida";
        QTest::newRow("informe tras la pregunta") << "informe";
    }
    void activaTrasCerrarUnaVentana()
    {
        QFETCH(QString, como);
        Abierta<VentanaDosCajas> principal;
        principal.w->segunda->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), principal.w->segunda);

        QPointer<VentanaTarea> tarea = new VentanaTarea(principal.w.get());
        tarea->setAttribute(Qt::WA_DeleteOnClose);
        Guion guion;
        QPointer<QLineEdit> cajaTarea = tarea->caja;
        bool encimaActiva = false, encimaConFoco = false, informeActivo = false, informeDeNuevo = false;
        int esperas = 0;
        const auto laTarea = [tarea] { return static_cast<QWidget*>(tarea.data()); };
        const auto responderSi = [&guion] {
            guion.paso([] {
                QMessageBox* caja = cajaAbierta();
                if (!caja || QApplication::activeWindow() != caja)
                    return false;
                QTimer::singleShot(0, caja, [caja] { caja->button(QMessageBox::Yes)->click(); });
                return true;
            });
        };
        const auto cerrarConPregunta = [&](std::function<QWidget*()> ventana) {
            guion.paso([ventana] {
                auto* v = static_cast<VentanaTarea*>(ventana());
                if (!v || QApplication::activeWindow() != v)
                    return false;
                v->cerrar->setFocus();
                return true;
            });
            guion.pulsarEn(ventana, Qt::Key_Space);
            responderSi();
        };
        if (como == QLatin1String("pregunta")) {
            cerrarConPregunta(laTarea);
        } else if (como == QLatin1String("escape")) {
            guion.pulsarEn(laTarea, Qt::Key_Escape);
        } else if (como == QLatin1String("encima")) {
            guion.paso([&] {
                if (QApplication::activeWindow() != tarea)
                    return false;
                cajaTarea->setFocus();
                QTimer::singleShot(0, tarea, [&] { tarea->abrir->click(); });
                return true;
            });
            const auto laDeEncima = [tarea]() -> QWidget* {
                auto* m = dynamic_cast<VentanaTarea*>(QApplication::activeModalWidget());
                return m && m != tarea ? m : nullptr;
            };
            cerrarConPregunta(laDeEncima);
            // Back in the window that opened it: that one is active, with its focus
            // in its box; it is then left.
            guion.paso([&] {
                if (QApplication::activeModalWidget() != tarea)
                    return false;
                if (QApplication::activeWindow() != tarea && ++esperas < 200)
                    return false;
                encimaActiva = QApplication::activeWindow() == tarea;
                encimaConFoco = QApplication::focusWidget() == cajaTarea;
                QTimer::singleShot(0, tarea, [&] { tarea->reject(); });
                return true;
            });
        } else if (como == QLatin1String("informe")) {
            guion.paso([&] {
                if (QApplication::activeWindow() != tarea)
                    return false;
                cajaTarea->setFocus();
                QTimer::singleShot(0, tarea, [&] { tarea->ver->click(); });
                return true;
            });
            responderSi();
            // The report stays the active window a while; a dialog opened over it (its
            // file dialog, say) gives the activation back to it, not to the task
            // window; then the report is closed.
            guion.paso([&] {
                if (!tarea->informe || !tarea->informe->isVisible() || ++esperas < 30)
                    return false;
                esperas = 0;
                informeActivo = QApplication::activeWindow() == tarea->informe;
                tarea->informe->segunda->setFocus();
                QTimer::singleShot(0, tarea->informe, [&] {
                    QDialog d(tarea->informe);
                    d.exec();
                });
                return true;
            });
            guion.pulsarEn([&]() -> QWidget* {
                QWidget* m = QApplication::activeModalWidget();
                return m && m->parentWidget() == tarea->informe ? m : nullptr;
            }, Qt::Key_Escape);
            guion.paso([&] {
                if (QApplication::activeModalWidget() != tarea)
                    return false;
                if (QApplication::activeWindow() != tarea->informe && ++esperas < 200)
                    return false;
                esperas = 0;
                informeDeNuevo = QApplication::activeWindow() == tarea->informe &&
                                 QApplication::focusWidget() == tarea->informe->segunda;
                QTimer::singleShot(0, tarea->informe, [&] { tarea->informe->close(); });
                return true;
            });
            guion.paso([&] {
                if (tarea->informe)
                    return false;
                if (QApplication::activeWindow() != tarea && ++esperas < 200)
                    return false;
                encimaActiva = QApplication::activeWindow() == tarea;
                encimaConFoco = QApplication::focusWidget() == cajaTarea;
                return true;
            });
            cerrarConPregunta(laTarea);
        } else {
            guion.paso([&] {
                if (QApplication::activeWindow() != tarea)
                    return false;
                QTimer::singleShot(0, principal.w.get(), [&] { delete tarea.data(); });
                return true;
            });
        }
        if (como == QLatin1String("destruida"))
            tarea->show();
        else
            tarea->exec();
        QTRY_VERIFY(!tarea);
        QCOMPARE(guion.pendientes(), 0);
        if (como == QLatin1String("informe")) {
            QVERIFY(informeActivo);
            QVERIFY(informeDeNuevo);
        }
        if (como == QLatin1String("encima") || como == QLatin1String("informe")) {
            QVERIFY(encimaActiva);
            QVERIFY(encimaConFoco);
        }
        QTRY_COMPARE(QApplication::activeWindow(), principal.w.get());
        QCOMPARE(QApplication::focusWidget(), principal.w->segunda);
        // A key goes where the keyboard's go: to the window that has the focus.
        QWindow* foco = QGuiApplication::focusWindow();
        QVERIFY(foco);
        QTest::keyClick(foco, Qt::Key_X);
        QCOMPARE(principal.w->segunda->text(), QStringLiteral("x"));
        QCOMPARE(principal.w->primera->text(), QString());
    }

    void segundaInstanciaRechazada()
    {
        InstanciaUnica primera;
        QVERIFY(primera.adquirir());
        InstanciaUnica segunda;
        QVERIFY(!segunda.adquirir());
        QCOMPARE(InstanciaUnica::mensajeOtraInstancia(),
                 QStringLiteral("Ya existe una instancia de VAKELOR 2.7.5. ejecutándose"));
    }

    void bloqueoAbandonadoNoImpideArrancar()
    {
        // A lock file left by a process that no longer runs does not block the start.
        QFile f(InstanciaUnica::rutaBloqueo());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("999999\nvakelor\n") + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        InstanciaUnica i;
        QVERIFY(i.adquirir());
    }

    void formatosForzados()
    {
        QCOMPARE(formatoMoneda(1234.5), QStringLiteral("$1,234.50"));
        QCOMPARE(formatoMoneda(-3), QStringLiteral("-$3.00"));
        QCOMPARE(formatoNumero(1234567.891), QStringLiteral("1,234,567.89"));
        QCOMPARE(formatoFechaCorta(QDate(2014, 3, 6)), QStringLiteral("06/03/2014"));
        ConfigurarRegional();
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(QLocale().groupSeparator(), QStringLiteral(","));
    }

    // Amounts typed or stored as text: "." decimal point whatever the regional formats,
    // blanks around ignored, empty as 0; what is no finite number refused.
    void lecturaDeNumeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("esperado");
        QTest::newRow("vacío") << "" << true << 0.0;
        QTest::newRow("blancos") << "  " << true << 0.0;
        QTest::newRow("entero") << "15000" << true << 15000.0;
        QTest::newRow("decimal con blancos") << " 1500.25 " << true << 1500.25;
        QTest::newRow("negativo") << "-3.5" << true << -3.5;
        QTest::newRow("exponente") << "2e5" << true << 200000.0;
        QTest::newRow("coma decimal") << "1,5" << false << 0.0;
        QTest::newRow("texto") << "mil" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("-inf") << "-inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0;
    }
    void lecturaDeNumeros()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, esperado);
        double x = -1;
        QCOMPARE(leerNumeroPlano(texto, x), valido);
        if (valido)
            QCOMPARE(x, esperado);
    }

    // Naming the system's zone file must not move local time: the same instants give the
    // same local dates and offsets, a zone already named stays, and so does today's date.
    void zonaHorariaFijadaEsLaDelSistema()
    {
#if defined(Q_OS_LINUX)
        const QByteArray antes = qgetenv("TZ");
        const bool habia = qEnvironmentVariableIsSet("TZ");
        const auto locales = [] {
            QStringList r;
            for (qint64 ms : {0LL, 1'400'000'000'000LL, 1'420'070'399'000LL, 1'435'708'800'000LL, 1'795'000'000'000LL}) {
                const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
                r << t.toString(Qt::ISODate) + QString::number(t.offsetFromUtc());
            }
            return r;
        };
        qunsetenv("TZ");
        tzset();
        const QStringList sinNombre = locales();
        const QDate hoySinNombre = QDate::currentDate();
        FijarZonaHoraria();
        if (QFileInfo::exists(QStringLiteral("/etc/localtime")))
            QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        QCOMPARE(locales(), sinNombre);
        QVERIFY(QDate::currentDate() >= hoySinNombre);
        qputenv("TZ", "America/Bogota");
        FijarZonaHoraria();
        QCOMPARE(qgetenv("TZ"), QByteArray("America/Bogota"));
        if (habia)
            qputenv("TZ", antes);
        else
            qunsetenv("TZ");
        tzset();
#else
        QSKIP("Solo en Linux");
#endif
    }

    void textosDeVersion()
    {
        QCOMPARE(versionPrograma(), QStringLiteral("2.7.5"));
        QCOMPARE(textoVersionReporte(), QStringLiteral("VAKELOR 2.7.5 (2014.03.06)"));
    }

    void configuracionUsuarioEnSeccionSettings()
    {
        {
            auto s = configuracionUsuario();
            s->setValue(QStringLiteral("MainLeft"), 15);
        }
        QSettings crudo(unirRuta(carpetaDatos(), QStringLiteral("usuario.ini")), QSettings::IniFormat);
        QCOMPARE(crudo.value(QStringLiteral("Settings/MainLeft")).toInt(), 15);
    }

    void ayudaAbrePaginaYRechazaRutasFuera()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Ayudas"));
        QFile pagina(dir.filePath(QStringLiteral("Ayudas/indice.html")));
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.write("<html><body><h1>Contenido</h1></body></html>");
        pagina.close();
        QFile fuera(dir.filePath(QStringLiteral("secreto.html")));
        QVERIFY(fuera.open(QIODevice::WriteOnly));
        fuera.close();
        qputenv("VAKELOR_RESOURCE_DIR", dir.path().toUtf8());
        VentanaAyuda ayuda;
        QVERIFY(ayuda.abrir(QStringLiteral("indice.html")));
        QVERIFY(ayuda.navegador()->toPlainText().contains(QStringLiteral("Contenido")));
        QVERIFY(!ayuda.abrir(QStringLiteral("../secreto.html")));
        QVERIFY(!ayuda.abrir(QStringLiteral("no_existe.html")));
        qunsetenv("VAKELOR_RESOURCE_DIR");
    }

    // File dialogs never start in the process's working folder.
    void dialogosEmpiezanEnCarpetaDatos()
    {
        QTemporaryDir otra;
        configuracionUsuario()->remove(QStringLiteral("UltimaCarpetaArchivos"));
        const QString datos = carpetaDatos();
        QCOMPARE(rutaInicialDialogo(QString()), datos);
        QCOMPARE(rutaInicialDialogo(QStringLiteral("Reporte.pdf")), datos + QStringLiteral("/Reporte.pdf"));
        QCOMPARE(rutaInicialDialogo(otra.filePath(QStringLiteral("a.txt"))), otra.filePath(QStringLiteral("a.txt")));
        // The folder of the last choice is where the next dialog starts.
        recordarCarpetaDialogo(otra.filePath(QStringLiteral("a.txt")));
        QCOMPARE(rutaInicialDialogo(QStringLiteral("Reporte.pdf")), otra.filePath(QStringLiteral("Reporte.pdf")));
        QCOMPARE(rutaInicialDialogo(QString()), otra.path());
        // A cancelled dialog changes nothing; a folder chosen as such is kept whole.
        recordarCarpetaDialogo(QString());
        QCOMPARE(rutaInicialDialogo(QString()), otra.path());
        QDir(otra.path()).mkdir(QStringLiteral("sub"));
        recordarCarpetaDialogo(otra.filePath(QStringLiteral("sub")), true);
        QCOMPARE(rutaInicialDialogo(QString()), otra.filePath(QStringLiteral("sub")));
        // A remembered folder that is gone falls back to the data folder.
        QVERIFY(otra.remove());
        QCOMPARE(rutaInicialDialogo(QString()), datos);
        configuracionUsuario()->remove(QStringLiteral("UltimaCarpetaArchivos"));
    }

    // Qt's own dialogs and menus speak Spanish once its catalogue is loaded (last:
    // the translation stays installed for the rest of the process).
    void dialogosDeQtEnEspanol()
    {
        QVERIFY(CargarTraduccionesQt());
        QDialogButtonBox caja(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                              QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Close);
        const auto texto = [&caja](QDialogButtonBox::StandardButton b) {
            return caja.button(b)->text().remove(QLatin1Char('&'));
        };
        QCOMPARE(texto(QDialogButtonBox::Ok), QStringLiteral("Aceptar"));
        QCOMPARE(texto(QDialogButtonBox::Cancel), QStringLiteral("Cancelar"));
        QCOMPARE(texto(QDialogButtonBox::Save), QStringLiteral("Guardar"));
        QCOMPARE(texto(QDialogButtonBox::Yes), QStringLiteral("Sí"));
        QCOMPARE(texto(QDialogButtonBox::Close), QStringLiteral("Cerrar"));
        // The right-click menu of every text box.
        QLineEdit caja2(QStringLiteral("texto"));
        std::unique_ptr<QMenu> menu(caja2.createStandardContextMenu());
        QStringList acciones;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                acciones.append(a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
        QVERIFY2(acciones.contains(QStringLiteral("Pegar")), qPrintable(acciones.join(u',')));
        QVERIFY2(acciones.contains(QStringLiteral("Copiar")), qPrintable(acciones.join(u',')));
        // The save dialog's own words.
        QFileDialog guardar(nullptr, QStringLiteral("Guardar PDF"));
        guardar.setOption(QFileDialog::DontUseNativeDialog);
        guardar.setAcceptMode(QFileDialog::AcceptSave);
        auto* botones = guardar.findChild<QDialogButtonBox*>();
        QVERIFY(botones);
        QCOMPARE(botones->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
        // Loading twice does no harm.
        QVERIFY(CargarTraduccionesQt());
    }

    // The file dialogs the program shows: every word in Spanish (the kinds of entry
    // and the dates too, which Qt takes from the system), long names whole.
    void dialogoDeArchivosEnEspanol()
    {
        QVERIFY(CargarTraduccionesQt());
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Carpeta"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Save"), QStringLiteral("&Guardar"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));  // the catalogue's
        QTemporaryDir dir;
        const QString largo = QStringLiteral("planilla_de_seguimiento_del_departamento_de_prueba_2026.txt");
        QFile f(dir.filePath(largo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Respaldos")));
        const struct {
            ClaseDialogoArchivo clase;
            const char* aceptar;
            int filas;
        } casos[] = {{ClaseDialogoArchivo::Guardar, "&Guardar", 2},
                     {ClaseDialogoArchivo::Abrir, "&Abrir", 2},
                     {ClaseDialogoArchivo::Carpeta, "&Elegir", 1}};
        for (const auto& c : casos) {
            const auto d = crearDialogoArchivos(nullptr, QStringLiteral("Prueba"), dir.filePath("informe.txt"),
                                                QStringLiteral("Archivos de texto(*.txt)"), c.clase);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            auto* vista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(vista && vista->isVisible());
            QTRY_COMPARE(vista->model()->rowCount(vista->rootIndex()), c.filas);
            QAbstractItemModel* m = vista->model();
            const QRegularExpression fecha(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}$"));
            for (int i = 0; i < c.filas; ++i) {
                const QString nombre = m->index(i, 0, vista->rootIndex()).data().toString();
                const QString clase = m->index(i, 2, vista->rootIndex()).data().toString();
                QCOMPARE(clase, nombre == QLatin1String("Respaldos") ? QStringLiteral("Carpeta")
                                                                     : QStringLiteral("Archivo TXT"));
                const QString cuando = m->index(i, 3, vista->rootIndex()).data().toString();
                QVERIFY2(fecha.match(cuando).hasMatch(), qPrintable(cuando));
                if (nombre == largo)
                    QTRY_VERIFY(vista->columnWidth(0) >= vista->fontMetrics().horizontalAdvance(largo));
                for (int col = 1; col < 4; ++col) {
                    const QString t = m->index(i, col, vista->rootIndex()).data().toString();
                    QTRY_VERIFY2(vista->columnWidth(col) >= vista->fontMetrics().horizontalAdvance(t),
                                 qPrintable(QStringLiteral("%1: %2").arg(col).arg(t)));
                }
            }
            for (int col = 0; col < 4; ++col) {
                const QString t = m->headerData(col, Qt::Horizontal).toString();
                QVERIFY2(vista->columnWidth(col) >= vista->fontMetrics().horizontalAdvance(t), qPrintable(t));
            }
            // The places on the left, whole.
            auto* lugares = d->findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
            QVERIFY(lugares);
            for (int i = 0; i < lugares->model()->rowCount(); ++i) {
                const QModelIndex li = lugares->model()->index(i, 0);
                const QRect r = lugares->visualRect(li);
                QVERIFY2(r.left() + lugares->iconSize().width() + lugares->fontMetrics().horizontalAdvance(li.data().toString()) + 8 <=
                             lugares->viewport()->width(),
                         qPrintable(li.data().toString()));
            }
            auto* botones = d->findChild<QDialogButtonBox*>();
            QVERIFY(botones);
            QStringList textos;
            for (QAbstractButton* b : botones->buttons())
                textos << b->text();
            QVERIFY2(textos.contains(QString::fromUtf8(c.aceptar)) && textos.contains(QStringLiteral("Cancelar")),
                     qPrintable(textos.join(u',')));
            QStringList etiquetas;
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisible())
                    etiquetas << l->text();
            QVERIFY2(etiquetas.contains(QStringLiteral("Buscar en:")), qPrintable(etiquetas.join(u',')));
            QVERIFY2(etiquetas.contains(c.clase == ClaseDialogoArchivo::Carpeta ? QStringLiteral("Carpeta:")
                                                                                : QStringLiteral("Nombre de archivo:")),
                     qPrintable(etiquetas.join(u',')));
            for (const QString& e : etiquetas)
                for (const char* ingles : {"Look in", "File name", "Files of type", "Folder", "Directory"})
                    QVERIFY2(!e.contains(QLatin1String(ingles)), qPrintable(e));
        }
    }

    // The save dialog as a user meets it (a name typed, Enter), in a folder of its
    // own: the chosen filter's one extension goes on a name that has none; a name
    // that ends in it keeps it, and so does one that ends in another kind of plain
    // text ("usuarios.csv": the user chose that kind); any other ending is part of the
    // name (a date's dots, a word, a number, another format's); a PDF ends in ".pdf"
    // whatever else was typed; a name in quotes is the name inside them; blanks and
    // dots after a name go before its ending is judged; a filter of several
    // extensions, or of any, adds nothing. (After the catalogue's tests: the dialog
    // speaks Spanish.)
    void guardarAgregaLaExtension_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("elegido");  // the filter chosen in the list, -1 the one shown
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("esperado");
        const QString texto = QStringLiteral("Archivos de texto(*.txt)");
        const QString dos = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*.*)");
        QTest::newRow("sin extensión") << texto << -1 << "Usuarios pasivos" << "Usuarios pasivos.txt";
        QTest::newRow("la del filtro") << texto << -1 << "Usuarios.txt" << "Usuarios.txt";
        QTest::newRow("la del filtro en mayúsculas") << texto << -1 << "USUARIOS.TXT" << "USUARIOS.TXT";
        QTest::newRow("la de otra clase de archivo") << texto << -1 << "usuarios.csv" << "usuarios.csv";
        QTest::newRow("fecha con puntos") << texto << -1 << "Respaldo 01.05.2024" << "Respaldo 01.05.2024.txt";
        QTest::newRow("palabra tras un punto") << texto << -1 << "Resumen.final" << "Resumen.final.txt";
        QTest::newRow("punto al final") << texto << -1 << "Usuarios." << "Usuarios.txt";
        QTest::newRow("otra de texto en mayúsculas") << texto << -1 << "DATOS.TSV" << "DATOS.TSV";
        QTest::newRow("de otro formato") << texto << -1 << "informe.pdf" << "informe.pdf.txt";
        QTest::newRow("dominio de país") << texto << -1 << "Censo.es" << "Censo.es.txt";
        QTest::newRow("letra de una manzana") << texto << -1 << "Reporte Mz.A" << "Reporte Mz.A.txt";
        QTest::newRow("letras entre puntos") << texto << -1 << "a.b.c" << "a.b.c.txt";
        QTest::newRow("blanco tras la extensión") << texto << -1 << "Usuarios.txt " << "Usuarios.txt";
        QTest::newRow("punto tras la extensión") << texto << -1 << "Usuarios.txt." << "Usuarios.txt";
        QTest::newRow("blancos y puntos tras otra") << texto << -1 << "usuarios.csv . " << "usuarios.csv";
        QTest::newRow("blanco tras un nombre") << texto << -1 << "Usuarios pasivos " << "Usuarios pasivos.txt";
        QTest::newRow("entre comillas") << texto << -1 << "\"Usuarios pasivos\"" << "Usuarios pasivos.txt";
        QTest::newRow("entre comillas con blancos fuera") << texto << -1 << " \"Usuarios\" " << "Usuarios.txt";
        QTest::newRow("entre comillas con otra de texto") << texto << -1 << "\"usuarios.csv\"" << "usuarios.csv";
        QTest::newRow("entre comillas con blanco dentro") << texto << -1 << "\"Usuarios.txt \"" << "Usuarios.txt";
        QTest::newRow("entre comillas en una subcarpeta")
            << texto << -1 << "\"Respaldos/Usuarios\"" << "Respaldos/Usuarios.txt";
        QTest::newRow("en una subcarpeta") << texto << -1 << "Respaldos/Usuarios" << "Respaldos/Usuarios.txt";
        const QString pdf = QStringLiteral("Documentos PDF (*.pdf)");
        QTest::newRow("pdf") << pdf << -1 << "Reporte" << "Reporte.pdf";
        QTest::newRow("pdf en mayúsculas") << pdf << -1 << "REPORTE.PDF" << "REPORTE.PDF";
        QTest::newRow("pdf de un nombre de texto") << pdf << -1 << "datos.csv" << "datos.csv.pdf";
        QTest::newRow("pdf con blanco tras la extensión") << pdf << -1 << "Reporte.pdf " << "Reporte.pdf";
        QTest::newRow("pdf entre comillas") << pdf << -1 << "\"Reporte\"" << "Reporte.pdf";
        QTest::newRow("todos los archivos") << "Todos los archivos (*.*)" << -1 << "Usuarios" << "Usuarios";
        QTest::newRow("todos los archivos, blanco y comillas")
            << "Todos los archivos (*.*)" << -1 << "\"Usuarios.dbf \"" << "Usuarios.dbf";
        // The longest names the file system takes (255 bytes on Linux), extension and all.
        QTest::newRow("el más largo que cabe") << texto << -1 << QString(251, u'a') << QString(251, u'a') + ".txt";
        QTest::newRow("el más largo en letras acentuadas")
            << "Todos los archivos (*.*)" << -1 << QString(127, u'ñ') + u'a' << QString(127, u'ñ') + u'a';
        QTest::newRow("dos extensiones") << "Archivos planos (*.txt *.prn)" << -1 << "Usuarios" << "Usuarios";
        QTest::newRow("primero de dos filtros") << dos << -1 << "Usuarios" << "Usuarios.txt";
        QTest::newRow("segundo de dos filtros") << dos << 1 << "Usuarios" << "Usuarios";
    }
    void guardarAgregaLaExtension()
    {
        QFETCH(QString, filtro);
        QFETCH(int, elegido);
        QFETCH(QString, escrito);
        QFETCH(QString, esperado);
        QVERIFY(CargarTraduccionesQt());
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Respaldos")));
        UsuarioDialogos usuario;
        usuario.escribir(escrito, elegido);
        const QString r = servicioDialogos().guardarArchivo(nullptr, QStringLiteral("Escriba un nombre de archivo"),
                                                            dir.path(), filtro);
        QVERIFY(!usuario.cancelado);
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(r, QDir(dir.path()).filePath(esperado));
        QVERIFY(usuario.preguntas.isEmpty());
    }

    // A name that, once completed, is that of a file already there gets Qt's own
    // question before it is replaced, in Spanish, naming that file: "No" leaves the
    // dialog open, "Sí" chooses the file. A folder's name typed goes into the folder,
    // as it did without the extension.
    void guardarPreguntaAntesDeReemplazar()
    {
        QVERIFY(CargarTraduccionesQt());
        QTemporaryDir dir;
        QFile existente(QDir(dir.path()).filePath(QStringLiteral("Usuarios pasivos.txt")));
        QVERIFY(existente.open(QIODevice::WriteOnly));
        existente.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Respaldos")));
        const QString filtro = QStringLiteral("Archivos de texto(*.txt)");
        const QString titulo = QStringLiteral("Escriba un nombre de archivo para respaldar Usuarios pasivos");

        UsuarioDialogos usuario;
        usuario.escribir(QStringLiteral("Usuarios pasivos"));
        usuario.responder(QMessageBox::No);
        usuario.escribir(QStringLiteral("Usuarios pasivos"));
        usuario.responder(QMessageBox::Yes);
        QString r = servicioDialogos().guardarArchivo(nullptr, titulo, dir.path(), filtro);
        QVERIFY(!usuario.cancelado);
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(r, existente.fileName());
        const QString pregunta =
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("Usuarios pasivos.txt"));
        QVERIFY2(!pregunta.contains(QLatin1String("already exists")), qPrintable(pregunta));
        QCOMPARE(usuario.preguntas, QStringList({pregunta, pregunta}));
        QCOMPARE(usuario.botones.value(0), QStringLiteral("Sí/No"));

        UsuarioDialogos otro;
        otro.escribir(QStringLiteral("Respaldos"));
        otro.escribir(QStringLiteral("Usuarios pasivos"));
        r = servicioDialogos().guardarArchivo(nullptr, titulo, dir.path(), filtro);
        QVERIFY(!otro.cancelado);
        QCOMPARE(otro.pendientes(), 0);
        QCOMPARE(r, QDir(dir.path()).filePath(QStringLiteral("Respaldos/Usuarios pasivos.txt")));
        QVERIFY(otro.preguntas.isEmpty());

        // So is a folder's name typed with a blank after it, or in quotes.
        for (const QString& carpeta : {QStringLiteral("Respaldos "), QStringLiteral("\"Respaldos\"")}) {
            UsuarioDialogos tercero;
            tercero.escribir(carpeta);
            tercero.escribir(QStringLiteral("Usuarios pasivos"));
            r = servicioDialogos().guardarArchivo(nullptr, titulo, dir.path(), filtro);
            QVERIFY2(!tercero.cancelado, qPrintable(carpeta));
            QCOMPARE(tercero.pendientes(), 0);
            QCOMPARE(r, QDir(dir.path()).filePath(QStringLiteral("Respaldos/Usuarios pasivos.txt")));
            QVERIFY(tercero.preguntas.isEmpty());
        }
    }

    // The question before replacing names the file the dialog returns, whatever
    // the user typed to reach it, when a file of the name as typed is there too:
    // the name inside quotes completed, the blanks and dots after it gone, an ending
    // that is part of the name completed, a PDF's name ended in ".pdf". "No" leaves
    // the dialog open and the same name typed again is asked about again (Qt's list
    // keeps a stale selection after a "No"); "Sí" returns that file; the other is
    // never named.
    void guardarPreguntaPorElArchivoQueDevuelve_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("nombrado");  // the file asked about and returned
        const QString texto = QStringLiteral("Archivos de texto(*.txt)");
        const QString pasivos = QStringLiteral("Usuarios pasivos");
        const QString pasivosTxt = QStringLiteral("Usuarios pasivos.txt");
        QTest::newRow("entre comillas") << texto << QStringList{pasivosTxt} << "\"Usuarios pasivos\"" << pasivosTxt;
        QTest::newRow("entre comillas, con el de ese nombre")
            << texto << QStringList{pasivosTxt, pasivos} << "\"Usuarios pasivos\"" << pasivosTxt;
        QTest::newRow("sin comillas, con el de ese nombre")
            << texto << QStringList{pasivosTxt, pasivos} << pasivos << pasivosTxt;
        QTest::newRow("blanco después") << texto << QStringList{QStringLiteral("Usuarios.txt")} << "Usuarios.txt "
                                        << "Usuarios.txt";
        QTest::newRow("punto después") << texto << QStringList{QStringLiteral("Usuarios.txt")} << "Usuarios.txt."
                                       << "Usuarios.txt";
        QTest::newRow("terminación que es del nombre")
            << texto << QStringList{QStringLiteral("Censo.es.txt"), QStringLiteral("Censo.es")} << "Censo.es"
            << "Censo.es.txt";
        QTest::newRow("otra de texto")
            << texto << QStringList{QStringLiteral("datos.csv"), QStringLiteral("datos.csv.txt")} << "datos.csv"
            << "datos.csv";
        QTest::newRow("pdf de un nombre de texto")
            << QStringLiteral("Documentos PDF (*.pdf)")
            << QStringList{QStringLiteral("datos.csv.pdf"), QStringLiteral("datos.csv")} << "datos.csv"
            << "datos.csv.pdf";
    }
    void guardarPreguntaPorElArchivoQueDevuelve()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, existentes);
        QFETCH(QString, escrito);
        QFETCH(QString, nombrado);
        QVERIFY(CargarTraduccionesQt());
        QTemporaryDir dir;
        for (const QString& nombre : existentes) {
            QFile f(QDir(dir.path()).filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        UsuarioDialogos usuario;
        usuario.escribir(escrito);
        usuario.responder(QMessageBox::No);
        usuario.escribir(escrito);
        usuario.responder(QMessageBox::Yes);
        const QString r = servicioDialogos().guardarArchivo(nullptr, QStringLiteral("Escriba un nombre de archivo"),
                                                            dir.path(), filtro);
        const QString pregunta = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(nombrado);
        QCOMPARE(usuario.preguntas, QStringList({pregunta, pregunta}));
        QVERIFY(!usuario.cancelado);
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(r, QDir(dir.path()).filePath(nombrado));
    }

    // Choosing a kind of file in the save dialog's own list leaves a name in the box,
    // the one a save under that kind writes: the extension the kind shown before
    // gave goes, the chosen one's goes on, none under "*.*" (Qt would leave
    // "IPS_05001.*", and the dialog returned it); an ending the name has of its own
    // stays (Qt would turn "datos.csv" into "datos.txt" or "datos.*", and "Censo.es"
    // into "Censo.*"), also when the kind shown is chosen again in the list opened.
    // Guardar then saves the name the box shows. The periodic exports' kinds and
    // proposed name.
    void guardarEligeTipoDejaUnNombre_data()
    {
        QTest::addColumn<QString>("escrito");  // null: the proposed name stays
        QTest::addColumn<QList<int>>("tipos");
        QTest::addColumn<int>("lista");
        QTest::addColumn<int>("aceptar");
        QTest::addColumn<QStringList>("vistos");  // the box after each kind chosen
        QTest::addColumn<QString>("esperado");
        const int flechas = int(UsuarioDialogos::Lista::Flechas);
        const int abierta = int(UsuarioDialogos::Lista::Abierta);
        const int intro = int(UsuarioDialogos::Aceptar::Intro);
        const int guardar = int(UsuarioDialogos::Aceptar::Guardar);
        QTest::newRow("todos los archivos, Guardar")
            << QString() << QList<int>{1} << flechas << guardar << QStringList{"IPS_05001"} << "IPS_05001";
        QTest::newRow("todos los archivos en la lista abierta")
            << QString() << QList<int>{1} << abierta << intro << QStringList{"IPS_05001"} << "IPS_05001";
        QTest::newRow("y de vuelta al de texto") << QString() << QList<int>{1, 0} << flechas << intro
                                                 << QStringList{"IPS_05001", "IPS_05001.txt"} << "IPS_05001.txt";
        QTest::newRow("otra de texto, el mismo tipo otra vez")
            << "datos.csv" << QList<int>{0} << abierta << intro << QStringList{"datos.csv"} << "datos.csv";
        QTest::newRow("otra de texto, todos los archivos")
            << "datos.csv" << QList<int>{1} << flechas << guardar << QStringList{"datos.csv"} << "datos.csv";
        QTest::newRow("terminación del nombre, ida y vuelta")
            << "Censo.es" << QList<int>{1, 0} << abierta << intro << QStringList{"Censo.es", "Censo.es.txt"}
            << "Censo.es.txt";
    }
    void guardarEligeTipoDejaUnNombre()
    {
        QFETCH(QString, escrito);
        QFETCH(QList<int>, tipos);
        QFETCH(int, lista);
        QFETCH(int, aceptar);
        QFETCH(QStringList, vistos);
        QFETCH(QString, esperado);
        QVERIFY(CargarTraduccionesQt());
        QTemporaryDir dir;
        UsuarioDialogos usuario;
        usuario.elegirTipos(escrito, tipos, UsuarioDialogos::Lista(lista), UsuarioDialogos::Aceptar(aceptar));
        const QString r = servicioDialogos().guardarArchivo(
            nullptr, QStringLiteral("Nombre del archivo texto de IPS"), QDir(dir.path()).filePath("IPS_05001.txt"),
            QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*.*)"));
        QVERIFY(!usuario.cancelado);
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(usuario.vistos, vistos);
        QCOMPARE(r, QDir(dir.path()).filePath(esperado));
        QVERIFY(usuario.preguntas.isEmpty());
    }

    // Under "Todos los archivos (*.*)" the list shows every file, as on Windows, one
    // with no dot in its name too, such as the file a save under that kind writes
    // (Qt read the pattern as it stands and hid it), and the columns follow the names
    // the kind chosen shows (they kept the widths the first kind's names gave, and
    // cut the longer names short). In the save dialog, the kind chosen as a user
    // does; in the open dialog, as its first kind.
    void dialogoTodosLosArchivosMuestraCadaUno_data()
    {
        QTest::addColumn<int>("lista");
        QTest::newRow("con las flechas") << int(UsuarioDialogos::Lista::Flechas);
        QTest::newRow("en la lista abierta") << int(UsuarioDialogos::Lista::Abierta);
    }
    void dialogoTodosLosArchivosMuestraCadaUno()
    {
        QFETCH(int, lista);
        QVERIFY(CargarTraduccionesQt());
        QTemporaryDir dir;
        const QStringList archivos = {QStringLiteral("IPS_05001"), QStringLiteral("datos.txt"),
                                      QStringLiteral("respaldo_de_la_base_de_datos_anterior.db-shm")};
        for (const QString& a : archivos) {
            QFile f(dir.filePath(a));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1,");
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Respaldos")));
        const QStringList todos = QStringList{QStringLiteral("Respaldos")} + archivos;
        const auto ordenados = [](QStringList l) {
            l.sort(Qt::CaseInsensitive);
            return l;
        };
        UsuarioDialogos usuario;
        usuario.elegirTipos(QString(), {1}, UsuarioDialogos::Lista(lista));
        const QString r = servicioDialogos().guardarArchivo(
            nullptr, QStringLiteral("Nombre del archivo texto de IPS"), dir.filePath(QStringLiteral("IPS_05002.txt")),
            QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*.*)"));
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(r, dir.filePath(QStringLiteral("IPS_05002")));
        QCOMPARE(ordenados(usuario.listados.value(0)), ordenados(todos));
        QCOMPARE(usuario.recortados.value(0), QStringList());

        const auto abrir = crearDialogoArchivos(nullptr, QStringLiteral("Archivo a importar"), dir.path(),
                                                QStringLiteral("Todos los archivos (*.*);;Archivos de texto (*.txt)"),
                                                ClaseDialogoArchivo::Abrir);
        abrir->show();
        QVERIFY(QTest::qWaitForWindowExposed(abrir.get()));
        auto* vista = abrir->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(vista);
        const auto mostrados = [vista] {
            QStringList l;
            for (int i = 0; i < vista->model()->rowCount(vista->rootIndex()); ++i)
                l << vista->model()->index(i, 0, vista->rootIndex()).data().toString();
            return l;
        };
        QTRY_COMPARE(ordenados(mostrados()), ordenados(todos));
    }

    // What the save dialog can never write under its name is refused with a message
    // in Spanish, by Enter or by Guardar, and the dialog stays open for the user to
    // correct it: a pattern (Qt returned it as the file's name, with no extension
    // added) and a name too long for the file system (Qt greyed Guardar out and did
    // nothing, or, for one under 256 letters but over 255 bytes, returned a name no
    // file can have). A name typed then is saved.
    void guardarRechazaLoQueNoEsUnNombre_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<int>("aceptar");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("esperado");  // of "Usuarios" typed after
        const QString dos = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*.*)");
        const QString pdf = QStringLiteral("Documentos PDF (*.pdf)");
        const QString todos = QStringLiteral("Todos los archivos (*.*)");
        const int intro = int(UsuarioDialogos::Aceptar::Intro);
        const int guardar = int(UsuarioDialogos::Aceptar::Guardar);
        const QString patron = QStringLiteral("Un nombre de archivo no puede contener los caracteres * ni ?");
        const QString largo = QStringLiteral(
            "El nombre de archivo es demasiado largo para el sistema de archivos. Escriba un nombre más corto.");
        QTest::newRow("comodín") << dos << "IPS*" << intro << patron << "Usuarios.txt";
        QTest::newRow("comodín, Guardar") << dos << "IPS*" << guardar << patron << "Usuarios.txt";
        QTest::newRow("interrogación en medio") << pdf << "Usuarios?txt" << intro << patron << "Usuarios.pdf";
        QTest::newRow("interrogación al final") << pdf << "Reporte?" << guardar << patron << "Usuarios.pdf";
        QTest::newRow("todo") << todos << "*.*" << intro << patron << "Usuarios";
        QTest::newRow("entre comillas") << dos << "\"IPS*\"" << intro << patron << "Usuarios.txt";
        QTest::newRow("en una subcarpeta") << dos << "Respaldos/IPS*" << intro << patron << "Usuarios.txt";
        QTest::newRow("demasiado largo") << dos << QString(256, u'a') << intro << largo << "Usuarios.txt";
        QTest::newRow("demasiado largo, Guardar") << dos << QString(300, u'a') << guardar << largo << "Usuarios.txt";
        QTest::newRow("largo con la extensión") << dos << QString(252, u'a') << intro << largo << "Usuarios.txt";
#ifdef Q_OS_UNIX
        QTest::newRow("largo en bytes") << todos << QString(128, u'ñ') << intro << largo << "Usuarios";
#endif
    }
    void guardarRechazaLoQueNoEsUnNombre()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, escrito);
        QFETCH(int, aceptar);
        QFETCH(QString, mensaje);
        QFETCH(QString, esperado);
        QVERIFY(CargarTraduccionesQt());
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Respaldos")));
        UsuarioDialogos usuario;
        usuario.escribir(escrito, -1, UsuarioDialogos::Aceptar(aceptar));
        usuario.responder(QMessageBox::Ok);
        usuario.escribir(QStringLiteral("Usuarios"));
        const QString r = servicioDialogos().guardarArchivo(
            nullptr, QStringLiteral("Guardar reporte como PDF"), QDir(dir.path()).filePath(QStringLiteral("Reporte")),
            filtro);
        QVERIFY(!usuario.cancelado);
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(usuario.preguntas, QStringList{mensaje});
        QCOMPARE(usuario.botones, QStringList{QStringLiteral("Aceptar")});
        // The box still held what was refused, to be corrected.
        QCOMPARE(usuario.encontrados.value(1), escrito);
        QCOMPARE(r, QDir(dir.path()).filePath(esperado));
    }

    // Blanks or dots alone, or a path ending in a folder, name no file, and the save
    // dialog returns none for them (Qt returned "   ", "...", "Respaldos/ " or
    // "Nueva/" as files): Enter does nothing for blanks and dots, as for an empty
    // box; a folder that is there is gone into, with the box emptied of its path; one
    // that is not is named in a message. A name typed then is saved, where the dialog
    // stands.
    void guardarSinNombreNoDevuelveArchivo_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensaje");  // empty: none
        QTest::addColumn<QString>("caja");     // what the box holds after it
        QTest::addColumn<QString>("esperado");  // of "Usuarios" typed after
        QTest::newRow("blancos") << "   " << QString() << "   " << "Usuarios.txt";
        QTest::newRow("puntos") << "..." << QString() << "..." << "Usuarios.txt";
        QTest::newRow("una carpeta") << "Respaldos/" << QString() << QString() << "Respaldos/Usuarios.txt";
        QTest::newRow("una carpeta con un blanco después")
            << "Respaldos/ " << QString() << QString() << "Respaldos/Usuarios.txt";
        QTest::newRow("una carpeta con la barra de Windows")
            << "Respaldos\\" << QString() << QString() << "Respaldos/Usuarios.txt";
        QTest::newRow("una carpeta que no está")
            << "Nueva/" << "La carpeta Nueva no existe" << "Nueva/" << "Usuarios.txt";
        QTest::newRow("subir desde una que no está")
            << "Nueva/.." << "La carpeta " + QDir::toNativeSeparators("Nueva/..") + " no existe" << "Nueva/.."
            << "Usuarios.txt";
    }
    void guardarSinNombreNoDevuelveArchivo()
    {
        QFETCH(QString, escrito);
        QFETCH(QString, mensaje);
        QFETCH(QString, caja);
        QFETCH(QString, esperado);
        QVERIFY(CargarTraduccionesQt());
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Respaldos")));
        UsuarioDialogos usuario;
        usuario.escribirEncima(escrito);
        if (!mensaje.isEmpty())
            usuario.responder(QMessageBox::Ok);
        usuario.escribir(QStringLiteral("Usuarios"));
        const QString r = servicioDialogos().guardarArchivo(
            nullptr, QStringLiteral("Escriba un nombre de archivo para respaldar Usuarios pasivos"),
            QDir(dir.path()).filePath(QStringLiteral("Usuarios pasivos")), QStringLiteral("Archivos de texto(*.txt)"));
        QVERIFY(!usuario.cancelado);
        QCOMPARE(usuario.pendientes(), 0);
        QCOMPARE(usuario.preguntas, mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(usuario.encontrados.value(1), caja);
        QCOMPARE(r, QDir(dir.path()).filePath(esperado));
    }
};

QTEST_MAIN(TstServicios)
#include "tst_servicios.moc"
