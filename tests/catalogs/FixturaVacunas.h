/*
 * The row builders pass one INSERT each with bound values to fijar, which logs a refused statement
 * and returns false, so a test can check the call itself. The session helpers set the globals a
 * window takes its user and menu option from, so they run before the window is built.
 * prepararVentana ends with a superuser session, so a test that needs a limited user calls
 * conDerechos after it, not before. VentanaAbierta then shows the window, and the gesture helpers
 * act on the lists and grids it finds.
 */
#pragma once
// Small builders for the tests of the vaccine, schedule and age-group windows:
// rows written with bound values into a fresh database, the rights of a profile,
// the window under test shown with its controls, and the user's gestures on lists
// and grids. Builds on the catalogue fixture (fijar, reiniciarTodo, columna,
// filaDe).
#include "ConsultaReporte.h"
#include "FixturaCatalogos.h"
#include "VentanaPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <utility>

namespace vk::prueba {

// The flags and the loss factor are QVariant, so a test can bind an empty QVariant and write NULL;
// the int counts can't be null and start at 0.
struct VacunaPrueba {
    QString codigo;
    QString nombre;
    int dosis = 0;
    int refuerzos = 0;
    int adicionales = 0;
    QVariant gestantes = false;
    QVariant kev = true;
    QVariant ppal = true;
    QVariant factor = 0.0;
    QString tipoDesde;
    int numDesde = 0;
    QString tipoHasta;
    int numHasta = 0;
    QString insumo;
    QString observa;
};

// Overload of the fixture's two-text vacuna, which writes only code and name. The fifteen values
// are bound by position and follow the column list, not the field order of the struct: observa
// comes seventh and ppal last.
inline bool vacuna(const VacunaPrueba& v)
{
    return fijar(
        QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi, "
                       "logAplienbar, strObserva, logKEV, intFactorPerdida, strTipoApli_desde, intNumApli_desde, "
                       "strTipoApli_hasta, intNumApli_hasta, strCodInsumo, logPpal) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {v.codigo, v.nombre, v.dosis, v.refuerzos, v.adicionales, v.gestantes, v.observa, v.kev, v.factor,
         v.tipoDesde, v.numDesde, v.tipoHasta, v.numHasta, v.insumo, v.ppal});
}

// The other columns keep the struct's defaults: vacunaConCuentas("V1", "DPT", 3, 2, 0) writes 3
// doses, 2 boosters and 0 additional ones, with kev and ppal true and gestantes false.
inline bool vacunaConCuentas(const QString& codigo, const QString& nombre, int dosis, int refuerzos, int adicionales)
{
    VacunaPrueba v;
    v.codigo = codigo;
    v.nombre = nombre;
    v.dosis = dosis;
    v.refuerzos = refuerzos;
    v.adicionales = adicionales;
    return vacuna(v);
}

inline bool jeringa(const QString& codigo, const QString& nombre)
{
    return fijar(
        QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES (?, ?, 'J')"),
        {codigo, nombre});
}

// The interval and the two ages each carry their own unit, stored as given. Nothing is converted
// or compared, so the caller keeps the first age below the last.
inline bool entradaEsquema(const QString& vac, const QString& tipo, int numero, int intervalo,
                           const QString& medidaIntervalo, int edadIni, const QString& medidaIni, int edadFin,
                           const QString& medidaFin)
{
    return fijar(QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, "
                                "intIntervalo, strMedida_Intervalo, intEdad_I, strMedida_Edad_I, intEdad_F, "
                                "strMedida_Edad_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {vac, tipo, numero, intervalo, medidaIntervalo, edadIni, medidaIni, edadFin, medidaFin});
}

// Writes one unit to both ends of the range, whereas the two-text overload fixes the range at 0 to
// 11 and the gender at "A". A null embarazo is bound as NULL.
inline bool grupoEdad(const QString& codigo, const QString& nombre, int ini, int fin, const QString& unidad,
                      const QString& genero, const QVariant& embarazo)
{
    return fijar(
        QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, "
                       "strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo, nombre, ini, fin, unidad, unidad, genero, embarazo});
}

inline bool grupoVacuna(const QString& vac, const QString& grupo, bool resumen, bool otros)
{
    return fijar(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                                "logOtrosProp) VALUES (?, ?, ?, ?)"),
                 {vac, grupo, resumen, otros});
}

// The group comes before the vaccine here, the reverse of grupoVacuna; both are texts, so swapped
// arguments still compile.
inline bool esquemaTer(const QString& grupo, const QString& vac, const QString& tipo, int numero, bool historia,
                       bool resumen)
{
    return fijar(QStringLiteral("INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, "
                                "intValorApli, logHistoria, logResumen) VALUES (?, ?, ?, ?, ?, ?)"),
                 {grupo, vac, tipo, numero, historia, resumen});
}

// Every button enabled.
inline void comoSuperusuario(const QString& login = QStringLiteral("SUPVTRQ92"))
{
    // Only globals change; no row for profile "01" is written, so a test that reads the profile
    // from its table must add it.
    gSuperUsuario = true;
    gUsuario = login;
    gCodPerfil = QStringLiteral("01");
}

// Before each window test: fresh globals, the superuser, the menu option the
// window takes its rights from, and the report source its print runs on.
inline void prepararVentana(const QString& opcionMenu)
{
    // The reset goes first, or it would undo the user and menu option set below.
    reiniciarTodo();
    comoSuperusuario();
    gOpcionMenu = opcionMenu;
    instalarFuenteReportes();
}

// The window under test, shown and active, with its controls found by name.
template <class Formulario>
struct VentanaAbierta {
    Formulario w;
    template <class... Argumentos>
    explicit VentanaAbierta(Argumentos&&... argumentos) : w(std::forward<Argumentos>(argumentos)...)
    {
        w.show();
        // Qt gives keyboard focus only within the active window, so gestures that call setFocus
        // need this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QLineEdit* caja(const char* n) { return control<QLineEdit>(&w, n); }
    QRadioButton* opcion(const char* n) { return control<QRadioButton>(&w, n); }
    QComboBox* lista(const char* n) { return control<QComboBox>(&w, n); }
    QCheckBox* marca(const char* n) { return control<QCheckBox>(&w, n); }
    QGroupBox* marco(const char* n) { return control<QGroupBox>(&w, n); }
    QPushButton* boton(const char* n) { return control<QPushButton>(&w, n); }
};

// A user of profile "09" with these rights on the process of the menu option.
inline bool conDerechos(const QString& opcionMenu, bool actualizar, bool eliminar, bool imprimir,
                        const QString& login = QStringLiteral("OPERARIO"))
{
    // The globals change even if an INSERT below fails. The profile and process codes are fixed
    // and, unlike derechos, no existing profile is looked for, so call it once per fresh database.
    gSuperUsuario = false;
    gUsuario = login;
    gCodPerfil = QStringLiteral("09");
    gOpcionMenu = opcionMenu;
    return fijar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('09', 'PRUEBA')")) &&
           fijar(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso, strNomOpion_Menu) "
                                "VALUES ('99000000000001', 'PRUEBA', ?)"),
                 {opcionMenu}) &&
           fijar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, "
                                "logActualizar, logEliminar, logImprimir) "
                                "VALUES ('09', '99000000000001', ?, ?, ?, ?)"),
                 {true, actualizar, eliminar, imprimir});
}

// Makes every insert and update of the table fail, as a database that refuses the write.
inline bool rechazarEscrituras(const QString& tabla)
{
    // PostgreSQL lets one trigger cover both events through a function, while SQLite takes one
    // event per trigger, hence two below. Deletes still pass. The trigger names don't include the
    // table, so a second call in the same database returns false.
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'escritura rechazada'; END $$ LANGUAGE plpgsql")) &&
               fijar(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE INSERT OR UPDATE ON %1 "
                                    "FOR EACH ROW EXECUTE FUNCTION vk_rechazo()")
                         .arg(tabla));
    return fijar(QStringLiteral("CREATE TRIGGER vk_rechazo_i BEFORE INSERT ON %1 BEGIN "
                                "SELECT RAISE(ABORT, 'escritura rechazada'); END")
                     .arg(tabla)) &&
           fijar(QStringLiteral("CREATE TRIGGER vk_rechazo_u BEFORE UPDATE ON %1 BEGIN "
                                "SELECT RAISE(ABORT, 'escritura rechazada'); END")
                     .arg(tabla));
}

// The user picks an item of a list (as with the mouse).
inline bool elegirComoUsuario(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i < 0) {
        qWarning("La lista %s no tiene '%s'", qPrintable(lista->objectName()), qPrintable(texto));
        return false;
    }
    // setCurrentIndex never emits activated, which Qt keeps for user choices, so it is emitted by
    // hand. It fires even when the item was already current, as a real pick does.
    lista->setCurrentIndex(i);
    emit lista->activated(i);
    return true;
}

inline QStringList textosLista(const QComboBox* lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->itemText(i);
    return r;
}

// The user clicks a cell of a grid.
inline void clicCelda(QTableWidget* grid, int fila, int columna = 0)
{
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // grid. The cell must be scrolled into view, or its centre lies outside.
    const QRect r = grid->visualRect(grid->model()->index(fila, columna));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// Chooses no row itself; a test that needs one selects it first.
inline void pulsarSuprimir(QTableWidget* grid)
{
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
}

// A cell without an item and a row outside the grid both give an empty text, so check rowCount
// when the difference matters.
inline QString celda(const QTableWidget* grid, int fila, int columna)
{
    const QTableWidgetItem* item = grid->item(fila, columna);
    return item ? item->text() : QString();
}

}  // namespace vk::prueba
