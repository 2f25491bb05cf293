// Maintenance services: compaction, the system-users file, the statement time-out,
// the work-table purge and the generic update and delete.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "Codificacion.h"
#include "ErrorActual.h"
#include "FallasSistema.h"
#include "FixturasServicios.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "VentanasLote.h"
#include "MensajesGuionados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

// Lets the enum travel as a column of a Qt Test data table, where addColumn and QFETCH need a
// registered type. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace that follows.
Q_DECLARE_METATYPE(CondicionCampo::Tipo)

namespace {

// The whole text is compared, line break included. It is also used the other way round, to check
// that the message does not appear once the other user has left.
const QString kEnLinea = QStringLiteral("En este momento no es conveniente realizar el proceso de Compactar la base "
                                        "de datos.\nPorque hay mas usuarios en línea. Inténtelo mas tarde.");

// Adds one row to the action log. The time is fixed at 10:00:00, which the update tests rely on: a
// row with another time has been changed. The description is a QVariant so that a caller can store
// NULL with QVariant() as well as an empty text.
bool accion(const QString& usuario, const QString& fecha, const QVariant& descripcion)
{
    return fijar(QStringLiteral("INSERT INTO tblTransacciones_Usrs (dtmFecha, dtmHora, strNomUsr, strDescripcion) "
                                "VALUES (?, ?, ?, ?)"),
                 {fecha, QStringLiteral("10:00:00"), usuario, descripcion});
}

// Returns qint64 because QCOMPARE needs the same type on both sides; that is why the expected
// counts are written as qint64(1) and the like.
qint64 contar(const QString& sql, const QVariantList& v = {})
{
    return gConexion.escalar(sql, v).toLongLong();
}

// Fills the action log with bulky rows and deletes them, leaving free pages in the file.
bool dejarEspacioLibre()
{
    // One transaction covers the 4000 inserts and the delete, which avoids a disk write per row. A
    // failed insert returns before confirmar(), so the block is not confirmed. The descriptions
    // alone come to 4000 x 190 = 760000 bytes, well above the 512 KB by which the file is later
    // expected to shrink.
    Transaccion tx;
    const QString relleno(190, u'x');
    for (int i = 0; i < 4000; ++i)
        if (!accion(QStringLiteral("RELLENO"), QStringLiteral("2020/01/01"), relleno))
            return false;
    // The delete goes by user name, so rows that a test added earlier stay. SQLite keeps the pages
    // of deleted rows inside the file for reuse, and this is the space that compaction has to give
    // back.
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblTransacciones_Usrs WHERE strNomUsr = ?"),
                              {QStringLiteral("RELLENO")}) &&
           tx.confirmar();
}

}  // namespace

// Tests of the maintenance services. Those with a _data slot run once per engine or per row, while
// most compaction tests open the desktop engine directly, because they look at the database file
// itself. Each test owns its database object, but the services work on the shared gConexion and on
// globals such as gUsuario, which a test sets before the call.
class TstMantenimiento : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before each row. The time-out is put back to 60 as well, because tiempoEspera()
        // sets it to 0 on its way and a later test must not depend on which one ran before it.
        ReiniciarGlobales();
        Err().limpiar();
        AmpliarTiempoEspera(60);
    }
    void cleanup() { gConexion.cerrar(); }

    // ------------------------------------------------------------ Compactar_BD

    void compactarEscritorio()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(accion(QStringLiteral("D'ALEMAN"), QStringLiteral("2024/05/01"), QStringLiteral("INGRESO AL SISTEMA ")));
        QVERIFY(dejarEspacioLibre());
        const QString archivo = bd.parametros().archivo;
        // Moves the write-ahead log into the main file and empties the log. Without it part of the
        // data would still be in the log, and the size taken next would not include the pages that
        // compaction is to free.
        QVERIFY(gConexion.ejecutar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const qint64 antes = QFileInfo(archivo).size();

        MensajesGuionados m;
        // The question asks whether to skip the compaction, so No is the answer that runs it and
        // Yes the one that does not. The answer has to be queued before the call, which waits for
        // it.
        m.responder(Respuesta::No);  // do not skip it
        QVERIFY(Compactar_BD(true));
        QCOMPARE(m.vistos().size(), 2);
        QCOMPARE(m.vistos()[0].titulo, QStringLiteral("Compactar base de datos VAKELOR"));
        QCOMPARE(m.vistos()[0].texto, QStringLiteral("Se compactará su base de datos para eliminar espacios "
                                                     "inutilizados.\nEste proceso toma varios minutos.\n"
                                                     "¿ Desea OMITIRLO en este momento ?"));
        QCOMPARE(m.vistos()[1].texto, QStringLiteral("La base de datos se compactó con éxito"));
        QCOMPARE(m.vistos()[1].icono, Icono::Informacion);

        // The shared connection works on the compacted file, with the data kept.
        QVERIFY(gConexion.abierta());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strNomUsr = ?"),
                        {QStringLiteral("D'ALEMAN")}),
                 qint64(1));
        // Writing as well as reading shows that the connection was opened again in a usable state
        // after the file was replaced.
        QVERIFY(accion(QStringLiteral("DESPUES"), QStringLiteral("2024/05/02"), QString()));
        // The pages of the deleted rows (about 900 KB) are gone from the file.
        QVERIFY(QFileInfo(archivo).size() < antes - 512 * 1024);
        // Neither the work copy nor the backup stays behind.
        const QStringList quedan = QDir(bd.carpeta()).entryList({QStringLiteral("Vakelor*")}, QDir::Files);
        QVERIFY2(!quedan.contains(QStringLiteral("Vakelor_co.db")) &&
                     !quedan.contains(QStringLiteral("Vakelor_respaldo.db")),
                 qPrintable(quedan.join(u',')));
        // No question came up for which the test had not prepared an answer.
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void compactarSinPreguntarYOmitir()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(dejarEspacioLibre());
        QVERIFY(gConexion.ejecutar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const qint64 antes = QFileInfo(bd.parametros().archivo).size();
        MensajesGuionados m;
        m.responder(Respuesta::Si);  // skip it now
        // Skipping returns false, the same result as a compaction that could not be done. A caller
        // cannot tell the two apart by the return value; here the single message and the unchanged
        // size show that nothing was started.
        QVERIFY(!Compactar_BD(true));
        QCOMPARE(m.vistos().size(), 1);
        QCOMPARE(QFileInfo(bd.parametros().archivo).size(), antes);
        // Without asking: no question and no closing message.
        m.limpiar();
        // With false the same call asks nothing, does the work and returns true. The size
        // comparison below uses the value taken before the skipped attempt, so it also shows that
        // this second call is the one that shrank the file.
        QVERIFY(Compactar_BD(false));
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(QFileInfo(bd.parametros().archivo).size() < antes);
    }

    void compactarAbiertaPorOtroPrograma()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(accion(QStringLiteral("ANA"), QStringLiteral("2024/05/01"), QString()));
        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        // SQLite touches a file only when it is first used, so this read makes the second
        // connection a real user of the database before the compaction is tried.
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")).toLongLong(), qint64(1));

        MensajesGuionados m;
        QVERIFY(!Compactar_BD(false));
        QCOMPARE(m.textos(), QStringList({QStringLiteral("No es posible compactar la base de datos, porque se "
                                                         "encuentra abierta de modo exclusivo por otro usuario.")}));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("Verifique"));
        QVERIFY(gConexion.abierta());
        QVERIFY(accion(QStringLiteral("BETO"), QStringLiteral("2024/05/01"), QString()));
        // The other connection sees the row written after the refusal. Both therefore still work
        // on the same file, which was not replaced under the one that had it open.
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")).toLongLong(), qint64(2));
        QVERIFY(!QFileInfo::exists(QDir(bd.carpeta()).filePath(QStringLiteral("Vakelor_co.db"))));
    }

    void compactarConUsuariosEnLinea_data() { VK_DATOS_MOTORES(); }
    void compactarConUsuariosEnLinea()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(usuario(QStringLiteral("OTRO"), QString(), QString(), true));
        QVERIFY(usuario(QStringLiteral("YO"), QString(), QString(), true));
        // The current user is on line too, and must not count as another one. With OTRO on line
        // the compaction is refused before any question; once OTRO is off line, YO alone does not
        // stop it.
        gUsuario = QStringLiteral("YO");
        MensajesGuionados m;
        QVERIFY(!Compactar_BD(true));
        QCOMPARE(m.textos(), QStringList({kEnLinea}));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // Only the current session on line: it goes on.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ? WHERE NombreUsuario = ?"),
                                   {false, QStringLiteral("OTRO")}));
        m.limpiar();
        m.responder(Respuesta::Si);  // on the desktop engine: skip it
        // The desktop engine asks, gets Yes and skips, so the result is false. The server engine
        // gives true without needing the prepared answer. The variable motor is not declared in
        // this function: it comes from the VK_ABRIR_MOTOR macro.
        QCOMPARE(Compactar_BD(true), motor == kMotorServidor);
        QVERIFY(!m.textos().contains(kEnLinea));
    }

    // A rename of the swap refused. Refused to the backup's name, the database has
    // not moved: it is opened again where it was. Refused to the database's name,
    // neither the compacted copy nor the database can go back there: the message
    // says where the database is (the backup's name, with its data), and no empty
    // database is made under the name it left.
    void compactarRenombradoRechazado_data()
    {
        // An empty target stands for the database's own path, which is not known until the test
        // has opened it. The other row names the backup file.
        QTest::addColumn<QString>("destino");
        QTest::newRow("al apartarla") << QStringLiteral("Vakelor_respaldo.db");
        QTest::newRow("al devolverla") << QString();
    }
    void compactarRenombradoRechazado()
    {
        QFETCH(QString, destino);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(accion(QStringLiteral("D'ALEMAN"), QStringLiteral("2024/05/01"), QStringLiteral("INGRESO AL SISTEMA ")));
        const QString archivo = QFileInfo(bd.parametros().archivo).absoluteFilePath();
        const QString respaldo = QFileInfo(archivo).absoluteDir().filePath(QStringLiteral("Vakelor_respaldo.db"));
        const bool alApartar = !destino.isEmpty();
        MensajesGuionados m;
        int rechazados = 0;
        {
            // The refusal lasts as long as this object, so the braces limit it to the compaction.
            // The number of refused renames has to be read inside them, while the object still
            // exists.
            RenombradoRechazado rechazo(alApartar ? respaldo : archivo, EACCES);
            QVERIFY(!Compactar_BD(false));
            rechazados = rechazo.rechazados();
        }
        // Shows that the refusal was really met. Without this check a compaction that failed
        // earlier for some other reason would also return false and could be taken for the case
        // meant here.
        QVERIFY(rechazados > 0);
        QCOMPARE(m.vistos().size(), 1);
        const QString texto = m.ultimo()->texto;
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY2(texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(Compactar_BD)\n[ ")),
                 qPrintable(texto));
        QVERIFY(!QFileInfo::exists(QFileInfo(archivo).absoluteDir().filePath(QStringLiteral("Vakelor_co.db"))));
        if (alApartar) {
            QVERIFY2(texto.contains(QStringLiteral("No se pudo apartar el archivo ") + archivo), qPrintable(texto));
            // The database has not left its place in this row, so the message must not contain the
            // sentence that tells the user where it ended up.
            QVERIFY2(!texto.contains(QStringLiteral("quedó en")), qPrintable(texto));
            QVERIFY(gConexion.abierta());
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strNomUsr = ?"),
                            {QStringLiteral("D'ALEMAN")}),
                     qint64(1));
            return;
        }
        QVERIFY2(texto.contains(QStringLiteral("No se pudo poner la copia compactada en ") + archivo +
                                QStringLiteral(". La base de datos quedó en ") + QDir::toNativeSeparators(respaldo) +
                                QStringLiteral(" y no se pudo devolver a ") + QDir::toNativeSeparators(archivo) +
                                QStringLiteral(": ")),
                 qPrintable(texto));
        // The connection stays closed on purpose. SQLite creates a missing file when it opens one,
        // so opening the old path again would leave an empty database where the user expects the
        // data.
        QVERIFY(!gConexion.abierta());
        QVERIFY(!QFileInfo::exists(archivo));
        // A separate connection opens the file under the backup's name with the same parameters,
        // to show that the row written at the start can be read from there.
        Conexion donde;
        ParametrosConexion p = bd.parametros();
        p.archivo = respaldo;
        QVERIFY(donde.abrir(p));
        QCOMPARE(donde.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strNomUsr = ?"),
                               {QStringLiteral("D'ALEMAN")})
                     .toLongLong(),
                 qint64(1));
    }

    // The compaction itself asks nothing and shows nothing: what it has to say is
    // handed back (the windows' runner above shows it).
    void compactarSinMostrar()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(dejarEspacioLibre());
        QVERIFY(gConexion.ejecutar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const qint64 antes = QFileInfo(bd.parametros().archivo).size();
        MensajesGuionados m;
        AvisosModulo avisos;
        // The first argument only decides whether success is worth a notice: true adds the closing
        // text to avisos, while false leaves the list empty. There is no question in either case,
        // unlike Compactar_BD, where true also asks.
        QVERIFY(CompactarBaseDatos(true, avisos));
        QVERIFY(QFileInfo(bd.parametros().archivo).size() < antes);
        QCOMPARE(avisos.textos(), QStringList{QStringLiteral("La base de datos se compactó con éxito")});
        QCOMPARE(avisos.lista().value(0).icono, Icono::Informacion);
        AvisosModulo callada;
        QVERIFY(CompactarBaseDatos(false, callada));
        QVERIFY(callada.vacio());

        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")).toLongLong(), qint64(0));
        AvisosModulo abierta;
        QVERIFY(!CompactarBaseDatos(true, abierta));
        QCOMPARE(abierta.textos(), QStringList({QStringLiteral("No es posible compactar la base de datos, porque se "
                                                               "encuentra abierta de modo exclusivo por otro usuario.")}));
        QCOMPARE(abierta.lista().value(0).titulo, QStringLiteral("Verifique"));
        QCOMPARE(abierta.lista().value(0).icono, Icono::Critico);
        QVERIFY(gConexion.abierta());
        // The recorder was in place for the whole test, so this covers the two successful runs and
        // the refusal: the texts went into the lists handed in and nothing was shown.
        QVERIFY(m.vistos().isEmpty());
    }

    // ------------------------------------------------------------ Exportar_UsuariosSistema

    void exportarUsuarios_data() { VK_DATOS_MOTORES(); }
    void exportarUsuarios()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QTemporaryDir datos;
        qputenv("VAKELOR_DATA_DIR", datos.path().toUtf8());
        // The expected file holds exactly two lines, so users already in the database have to go.
        // The empty table also serves the first check, where the export succeeds without writing a
        // file.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM Usuarios")));
        MensajesGuionados m;
        AvisosModulo avisos;
        QVERIFY(Exportar_UsuariosSistema(avisos));
        QVERIFY(!QFileInfo::exists(rutaUsuariosSistema()));  // no users, no file

        // The profile is added first because the user below refers to it by its code T1.
        QVERIFY(perfil(QStringLiteral("T1"), QStringLiteral("PRUEBA")));
        QVERIFY(fijar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, NombreCompleto, Inicio, "
                                     "strCodPerfil, logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"), QStringLiteral("ANA"),
                       QStringLiteral("Ana Pérez D'Costa"), true, QStringLiteral("T1"), false,
                       QStringLiteral("760010000001")}));
        QVERIFY(fijar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, logEnLinea) VALUES (?, ?, ?)"),
                      {QStringLiteral("$argon2id$otro"), QStringLiteral("BETO"), true}));
        QVERIFY(Exportar_UsuariosSistema(avisos));
        QFile f(rutaUsuariosSistema());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        // Each line has a fixed number of fields and ends with a comma. The first field, where the
        // password hash would stand, is left empty. For ANA the flags become 1 and 0; for BETO,
        // who has no full name, profile or IPS code, those fields stay empty while the unset start
        // flag reads 0. The bytes are Windows-1252, so é takes a single byte.
        QCOMPARE(contenido, aWindows1252(QStringLiteral(",ANA,Ana Pérez D'Costa,1,T1,0,760010000001,\r\n"
                                                        ",BETO,,0,,1,,\r\n")));
        QVERIFY(!contenido.contains("argon"));
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(avisos.vacio());
    }

    // ------------------------------------------------------------ AmpliarTiempoEspera

    void tiempoEspera_data() { VK_DATOS_MOTORES(); }
    void tiempoEspera()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        AmpliarTiempoEspera(0);
        QCOMPARE(tiempoEsperaActual(), 0);
        QCOMPARE(gConexion.tiempoEsperaSesion(), 0);
        // Read now, while the limit is 0, because the next call replaces it. The value is checked
        // further down, together with the one for 60 seconds, which PostgreSQL prints as "1min"; 0
        // means that there is no limit.
        const QString sinLimite =
            motor == kMotorServidor ? gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString() : QString();
        AmpliarTiempoEspera(60);
        QCOMPARE(gConexion.tiempoEsperaSesion(), 60);
        // The desktop engine's wait for a file another holds is the connection's own
        // (what it does with each bound is tried where two connections share a file).
        if (motor == kMotorServidor) {
            QCOMPARE(sinLimite, QStringLiteral("0"));
            QCOMPARE(gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("1min"));
        }
    }

    // ------------------------------------------------------------ LimpiarTblTemporal

    void limpiarTablaTemporal_data() { VK_DATOS_MOTORES(); }
    void limpiarTablaTemporal()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        // The work tables carry the user in strGUI, and the purge goes by that tag. Each one gets
        // two rows for ANA and one for BETO, so a purge made for ANA has to leave exactly one row.
        gUsuario = QStringLiteral("ANA");
        for (const char* quien : {"ANA", "ANA", "BETO"}) {
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblUsuarios_import (strGUI) VALUES (?)"), {QString::fromLatin1(quien)}));
            QVERIFY(fijar(QStringLiteral("INSERT INTO tbl_ErroresImportacion (strRegistro, strGUI) VALUES (?, ?)"),
                          {QStringLiteral("linea"), QString::fromLatin1(quien)}));
        }
        QVERIFY(accion(QStringLiteral("ANA"), QStringLiteral("2024/01/01"), QString()));
        QVERIFY(accion(QStringLiteral("BETO"), QStringLiteral("2024/01/01"), QString()));
        MensajesGuionados m;

        // A permanent name stands for its staging copy, also in the caller's variable.
        QString tabla = QStringLiteral("tblUsuarios");
        // The argument is passed by reference and comes back changed: "tblUsuarios" goes in and
        // "tblUsuarios_import" comes out. The caller needs a variable here, and must not go on
        // using it as the permanent name.
        QVERIFY(LimpiarTblTemporal(tabla));
        QCOMPARE(tabla, QStringLiteral("tblUsuarios_import"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios_import")), qint64(1));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios")), qint64(0));
        // Another workstation's rejected lines stay.
        tabla = QStringLiteral("tbl_ErroresImportacion");
        QVERIFY(LimpiarTblTemporal(tabla));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strGUI = ?"),
                        {QStringLiteral("BETO")}),
                 qint64(1));
        // The total is 1 as well, so the row found for BETO is the only one left and both of ANA's
        // are gone.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tbl_ErroresImportacion")), qint64(1));
        // A table without the user tag is emptied whole.
        tabla = QStringLiteral("tblTransacciones_Usrs");
        // The rows of ANA and of BETO both go here, even though ANA is the current user. Passing a
        // table without strGUI removes everybody's rows.
        QVERIFY(LimpiarTblTemporal(tabla));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")), qint64(0));
        QVERIFY(m.vistos().isEmpty());

        // A table missing from the database is passed over; an unknown name is refused.
        QVERIFY(gConexion.eliminarTablaSiExiste(QStringLiteral("tbl_ErroresImportacion")));
        tabla = QStringLiteral("tbl_ErroresImportacion");
        QVERIFY(LimpiarTblTemporal(tabla));
        QVERIFY(m.vistos().isEmpty());
        tabla = QStringLiteral("tblUsuarios_import; DROP TABLE Usuarios");
        // The name is checked against the known tables before any SQL is built from it. A known
        // table that is missing counts as done, whereas an unknown name is an error with a
        // message.
        QVERIFY(!LimpiarTblTemporal(tabla));
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModGeneral(LimpiarTblTemporal)")));
        QVERIFY(gConexion.existeTabla(QStringLiteral("Usuarios")));
    }

    // ------------------------------------------------------------ ActualizarCampoEnTabla

    void actualizarCampo_data()
    {
        // Each row names the log entries that the condition must match, out of the five the test
        // writes: A with an empty description, B with NULL, C with "X", D'ALEMAN with "O" and E
        // with "P". An empty column name means that no condition is passed.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<CondicionCampo::Tipo>("tipo");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QStringList>("cambiados");
        using T = CondicionCampo::Tipo;
        porMotor([](const QByteArray& p, char motor) {
            QTest::newRow(p + "sin condición") << motor << QString() << T::Igual << QVariantList()
                                               << QStringList({"A", "B", "C", "D'ALEMAN", "E"});
            QTest::newRow(p + "igual con apóstrofo") << motor << "strNomUsr" << T::Igual
                                                     << QVariantList({"D'ALEMAN"}) << QStringList({"D'ALEMAN"});
            QTest::newRow(p + "distinto") << motor << "strNomUsr" << T::Distinto << QVariantList({"A"})
                                          << QStringList({"B", "C", "D'ALEMAN", "E"});
            // NULL and empty text are kept apart: this condition finds B alone, and the next one,
            // for empty or NULL, finds A and B.
            QTest::newRow(p + "nulo") << motor << "strDescripcion" << T::EsNulo << QVariantList()
                                      << QStringList({"B"});
            QTest::newRow(p + "vacío o nulo") << motor << "strDescripcion" << T::VacioONulo << QVariantList()
                                              << QStringList({"A", "B"});
            // In SQL a NULL is neither inside nor outside a list, so NOT IN by itself would miss
            // B. The condition has to ask for NULL as well: A and C are outside O and P, and B
            // comes in through the NULL part.
            QTest::newRow(p + "fuera de O y P o nulo") << motor << "strDescripcion" << T::FueraDeONulo
                                                       << QVariantList({"O", "P"}) << QStringList({"A", "B", "C"});
        });
    }
    void actualizarCampo()
    {
        QFETCH(QString, columna);
        QFETCH(CondicionCampo::Tipo, tipo);
        QFETCH(QVariantList, valores);
        QFETCH(QStringList, cambiados);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        const QList<std::pair<QString, QVariant>> filas = {
            {"A", QStringLiteral("")}, {"B", QVariant()}, {"C", "X"}, {"D'ALEMAN", "O"}, {"E", "P"}};
        for (const auto& [nombre, descripcion] : filas)
            QVERIFY(accion(nombre, QStringLiteral("2024/01/01"), descripcion));
        QList<CondicionCampo> condiciones;
        if (!columna.isEmpty())
            condiciones.append({columna, tipo, valores});
        MensajesGuionados m;
        AvisosModulo avisos;
        // Starts at -1, a number that no update reports, so a count that was never written would
        // show up.
        qint64 afectadas = -1;
        // The update writes dtmHora, a column that no condition looks at, and so marks the rows it
        // reached. They are then read back by 23:59:59 and compared by name, which catches a right
        // number of wrong rows.
        QVERIFY(ActualizarCampoEnTabla(QStringLiteral("tblTransacciones_Usrs"),
                                       {{QStringLiteral("dtmHora"), QStringLiteral("23:59:59")}}, condiciones, avisos,
                                       &afectadas));
        QCOMPARE(afectadas, qint64(cambiados.size()));
        QStringList vistos;
        for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strNomUsr FROM tblTransacciones_Usrs "
                                                                "WHERE dtmHora = ? ORDER BY strNomUsr"),
                                                 {QStringLiteral("23:59:59")}))
            vistos.append(f.texto(u"strNomUsr"));
        QCOMPARE(vistos, cambiados);
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(avisos.vacio());
    }

    void actualizarCampoRechazos_data() { VK_DATOS_MOTORES(); }
    void actualizarCampoRechazos()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(accion(QStringLiteral("ANA"), QStringLiteral("2024/01/01"), QStringLiteral("O")));
        // A user has to exist for the database refusal tested below: an update that finds no row
        // breaks no constraint and would succeed.
        QVERIFY(usuario(QStringLiteral("ANA"), QString(), QString(), false));
        MensajesGuionados m;
        AvisosModulo avisos;
        // Names the program does not have change nothing and say nothing.
        QVERIFY(!ActualizarCampoEnTabla(QStringLiteral("tblNoExiste"), {{QStringLiteral("x"), 1}}, {}, avisos));
        QVERIFY(!ActualizarCampoEnTabla(QStringLiteral("tblTransacciones_Usrs"),
                                        {{QStringLiteral("dtmHora = '1', strNomUsr"), QStringLiteral("X")}}, {},
                                        avisos));
        QVERIFY(!ActualizarCampoEnTabla(QStringLiteral("tblTransacciones_Usrs"), {{QStringLiteral("dtmHora"), "1"}},
                                        {{QStringLiteral("1=1 OR strNomUsr"), CondicionCampo::Tipo::Igual, {"x"}}},
                                        avisos));
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(avisos.vacio());
        // The row still has its original time, so neither the column name with an assignment
        // inside it nor the condition with "1=1 OR" reached the table.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE dtmHora = ?"),
                        {QStringLiteral("10:00:00")}),
                 qint64(1));
        // A refusal of the database is handed back with its own message, which the
        // caller shows.
        QVERIFY(!ActualizarCampoEnTabla(QStringLiteral("Usuarios"), {{QStringLiteral("NombreUsuario"), QVariant()}},
                                        {}, avisos));
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(avisos.lista().size(), 1);
        MostrarAvisos(avisos);
        QCOMPARE(m.vistos().size(), 1);
        QCOMPARE(m.ultimo()->icono, Icono::Ninguno);
        // The text ends with table, column and value. The value is NULL, so nothing stands between
        // the equals sign and the first closing bracket.
        QVERIFY2(m.ultimo()->texto.startsWith(QStringLiteral("Error ")) &&
                     m.ultimo()->texto.endsWith(
                         QStringLiteral(" En ModBaseDatos(ActualizarCampoEnTabla (Usuarios.NombreUsuario = ))")),
                 qPrintable(m.ultimo()->texto));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VAKELOR"));
    }

    // ------------------------------------------------------------ EliminarRegistro

    void eliminarRegistro_data() { VK_DATOS_MOTORES(); }
    void eliminarRegistro()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(accion(QStringLiteral("O'BRIEN"), QStringLiteral("2024/01/01"), QString()));
        QVERIFY(accion(QStringLiteral("O'BRIEN"), QStringLiteral("2024/01/01"), QString()));
        QVERIFY(accion(QStringLiteral("O'BRIEN"), QStringLiteral("2024/01/02"), QString()));
        QVERIFY(accion(QStringLiteral("ANA"), QStringLiteral("2024/01/01"), QString()));
        MensajesGuionados m;
        // The two column and value pairs are joined with AND, and every matching row goes,
        // duplicates included. Of the four rows, the two of O'BRIEN on 2024/01/01 are deleted; the
        // one of 2024/01/02 and ANA's remain. The column in capitals shows that names are matched
        // without regard to case.
        QVERIFY(EliminarRegistro(QStringLiteral("tblTransacciones_Usrs"), QStringLiteral("STRNOMUSR"),
                                 QStringLiteral("O'BRIEN"), QStringLiteral("dtmFecha"), QStringLiteral("2024/01/01")));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")), qint64(2));
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(!gHuboError);

        // If the second column name were used as given, "OR 1=1" would match every row. The call
        // is refused as a whole and the count stays at 2; ANA's row is not deleted by the valid
        // first pair either.
        QVERIFY(!EliminarRegistro(QStringLiteral("tblTransacciones_Usrs"), QStringLiteral("strNomUsr"),
                                  QStringLiteral("ANA"), QStringLiteral("dtmFecha OR 1=1 --"), QStringLiteral("x")));
        // The flag was checked as down after the successful delete above, so it was this call that
        // raised it.
        QVERIFY(gHuboError);
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(EliminarRegistro)")));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")), qint64(2));
    }
};

QTEST_MAIN(TstMantenimiento)
#include "tst_mantenimiento.moc"
