// The map point store on both engines: a save adds then changes the item's own
// row, a delete reaches only that item's point, bad boxes and partial keys write
// nothing, unreadable stored points are skipped, the locality map's village and
// seat points, and the hover found from the points already loaded. The store
// reads the selection it is given and shows nothing: its messages come back.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "ModMapas.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Runs one fixture statement and returns whether it worked. A failure logs the SQL with the
// description held in Err(), so the QVERIFY that wraps the call points at the statement that
// broke.
bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// Municipality 001 of department 05 (MEDELLIN, from the shared fixture) and of
// department 08 (BARRANQUILLA); MEDELLIN's seat "0000" (urban), a village "0001"
// and an urban locality "0002"; a village "0001" of BARRANQUILLA.
bool geografia()
{
    // The && chain stops at the first failed insert. Rows go in from the widest place to the
    // narrowest (department, subregion, municipality, localities), so each one finds its parent
    // already stored.
    return municipioDePrueba() &&
           fijar("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES (?, ?, ?, ?)",
                 {"057", "01", "08", "ATLANTICO"}) &&
           fijar("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {"057", "01", "08", "01", "NORTE"}) &&
           fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {"057", "01", "08", "01", "001", "BARRANQUILLA"}) &&
           [] {
               // Each row gives department, locality code, name and type ("B" urban, "V" village).
               // The other codes are literals in the INSERT, so both departments end up with a
               // municipality 001 in subregion 01, and only the department code tells them apart.
               const QList<QVariantList> l{{"05", "0000", "MEDELLIN", "B"},
                                           {"05", "0001", "SANTA ELENA", "V"},
                                           {"05", "0002", "EL POBLADO", "B"},
                                           {"08", "0001", "JUAN MINA", "V"}};
               for (const QVariantList& v : l)
                   if (!fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strCodLocali, strNomLocali, strCodTipoLocal) "
                              "VALUES ('057', '01', ?, '01', '001', ?, ?, ?)",
                              v))
                       return false;
               return true;
           }();
}

// Stores a point directly, without going through ModMapas, so a test can plant values that a save
// would refuse. The key is a leading run of codes from widest to narrowest: five for
// tblcaractmpio, six for tblcaractlocali.
bool punto(const QString& tabla, const QStringList& clave, const QString& x, const QString& y, const QString& t)
{
    // The position in the key picks the column, so this order must match the codes the callers
    // pass. A key longer than this array would read past its end.
    static const char* const cols[] = {"strcodpais", "strcodRegion", "strcoddepto", "strcodsubreg",
                                       "strcodmpio", "strcodlocali", "strCodArea"};
    QStringList c, m;
    QVariantList v;
    for (int i = 0; i < clave.size(); ++i) {
        c << QLatin1String(cols[i]);
        m << QStringLiteral("?");
        v << clave[i];
    }
    // Coordinates and size are bound as text, which is what lets puntoarea() store "abc" or an
    // empty Y.
    v << x << y << t;
    // Only table and column names and the "?" marks are spliced into the SQL; the values stay
    // bound. A five-code key gives five marks plus the three fixed ones, matching the eight
    // entries in v.
    return fijar(QStringLiteral("INSERT INTO %1 (%2, strcoordX, strcoordY, strtampunto) VALUES (%3, ?, ?, ?)")
                     .arg(tabla, c.join(", "), m.join(", ")),
                 v);
}

// The two selections differ in the department alone. A store that left that code out of its WHERE
// would mix them up, which is what several tests below count on.
const SeleccionMapa kMedellin{"057", "01", "05", "01", "001", {}, {}};
const SeleccionMapa kBarranquilla{"057", "01", "08", "01", "001", {}, {}};

// Names in list order, so comparing the result also checks the order in which the points were
// loaded.
QStringList nombres(const PuntosMapa& p)
{
    QStringList r;
    for (const PuntoMapa& x : p)
        r << x.nombre;
    return r;
}

// The message a call hands back for the window ("" = none).
QString texto(const ModMapas::SalidaPuntos& r)
{
    // No notice and a notice with empty text look the same here. Tests that require silence check
    // r.aviso itself.
    return r.aviso ? r.aviso->texto : QString();
}

}  // namespace

// QtTest calls init() and cleanup() around every data row, not just every test function, so each
// engine and case starts from reset globals. The database tests open their engine and load their
// own fixture in the body; hover() does neither.
class TstPuntos : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        // Some tests write the selection globals or gCodZona. Without this reset those values
        // would leak into the next row.
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
        Err().limpiar();
    }
    // Runs even when a QVERIFY has returned early from the test, so a failed row does not leave
    // its connection open for the next one.
    void cleanup() { gConexion.cerrar(); }

    void grabar_agrega_y_cambia_data() { VK_DATOS_MOTORES(); }
    void grabar_agrega_y_cambia()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(geografia());
        // Declared before the store is called, so that the empty textos() at the end proves no
        // message was shown during any of the calls.
        MensajesGuionados m;
        SeleccionMapa s = kMedellin;
        // The first save finds no row for this key and adds one. The leading space in " 200" is
        // not a reason to refuse it.
        auto r = ModMapas::grabarpuntoarea("tblcaractmpio", s, "100", " 200", "150");
        QVERIFY(r.ok);
        QCOMPARE(texto(r), QStringLiteral("Punto ingresado exitosamente"));
        // A locality still chosen in the selection is not part of a municipality's key.
        s.locali = QStringLiteral("0001");
        // Same five codes, so this must change the existing row: one row remains, now with -5, 7,
        // 9. A negative coordinate is accepted.
        r = ModMapas::grabarpuntoarea("tblcaractmpio", s, "-5", "7", "9");
        QVERIFY(r.ok);
        QCOMPARE(texto(r), QStringLiteral("Cambios exitosos"));
        QCOMPARE(r.aviso->icono, Icono::Ninguno);
        const Filas f = gConexion.consultar("SELECT strcoddepto, strcodmpio, strcoordX, strcoordY, strtampunto "
                                            "FROM tblcaractmpio");
        QCOMPARE(f.size(), 1);
        QCOMPARE(f[0].texto(0) + f[0].texto(1), QStringLiteral("05001"));
        QCOMPARE(QStringList({f[0].texto(2), f[0].texto(3), f[0].texto(4)}), QStringList({"-5", "7", "9"}));
        // The other department's municipality 001 gets a row of its own, whatever
        // the selection globals hold.
        fijarSeleccionMapa(kMedellin);
        // Had the store used the globals, it would have found MEDELLIN's row and answered "Cambios
        // exitosos", leaving one row instead of two.
        r = ModMapas::grabarpuntoarea("tblcaractmpio", kBarranquilla, "1", "2", "3");
        QVERIFY(r.ok);
        QCOMPARE(texto(r), QStringLiteral("Punto ingresado exitosamente"));
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio").toInt(), 2);
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio WHERE strcoddepto = '08'").toInt(), 1);
        QVERIFY(m.textos().isEmpty());  // the window shows them
    }

    void grabar_rechaza_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("tam");
        QTest::addColumn<bool>("mensaje");  // false: a key code is missing, nothing said
        QTest::addColumn<QString>("region");
        // Each case spoils a single value and keeps the others good, so a refusal can only come
        // from that value. The last one has a valid box and an empty region code.
        const QList<std::tuple<const char*, QString, QString, QString, bool, QString>> casos{
            {"vacio", "", "1", "10", true, "01"},
            {"fraccion", "1.5", "1", "10", true, "01"},
            {"letras", "1", "abc", "10", true, "01"},
            {"guion", "1", "1", "-", true, "01"},
            {"fuera de rango", "40000", "1", "10", true, "01"},
            {"sin region", "1", "1", "10", false, ""},
        };
        // Two engines by six cases give twelve rows. The engine letter in front keeps the row
        // names distinct.
        for (char motor : {kMotorEscritorio, kMotorServidor})
            for (const auto& [n, x, y, t, msj, reg] : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(motor)) + QLatin1Char(' ') + QLatin1String(n)))
                    << motor << x << y << t << msj << reg;
    }
    void grabar_rechaza()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, tam);
        QFETCH(bool, mensaje);
        QFETCH(QString, region);
        QVERIFY(geografia());
        // The point already stored has the same key as the save under test, so a bad value that
        // slipped through would overwrite 5, 5, 5 and show up in the comparison with the snapshot.
        QVERIFY(punto("tblcaractmpio", {"057", "01", "05", "01", "001"}, "5", "5", "5"));
        const QStringList antes = instantanea("tblcaractmpio");
        MensajesGuionados m;
        SeleccionMapa s = kMedellin;
        s.region = region;
        const auto r = ModMapas::grabarpuntoarea("tblcaractmpio", s, x, y, tam);
        QVERIFY(!r.ok);
        QCOMPARE(instantanea("tblcaractmpio"), antes);
        // Both refusals return ok = false, but only bad values carry a notice. A missing key code
        // is refused silently.
        if (mensaje) {
            QCOMPARE(texto(r), QStringLiteral("Las coordenas X,Y y el tamaño del punto son campos requeridos"));
            QCOMPARE(r.aviso->icono, Icono::Critico);
        } else {
            QVERIFY(!r.aviso);
        }
        QVERIFY(m.textos().isEmpty());
    }

    void eliminar_solo_el_punto_del_lugar_data() { VK_DATOS_MOTORES(); }
    void eliminar_solo_el_punto_del_lugar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(geografia());
        QVERIFY(punto("tblcaractmpio", {"057", "01", "05", "01", "001"}, "5", "5", "5"));
        QVERIFY(punto("tblcaractmpio", {"057", "01", "08", "01", "001"}, "6", "6", "6"));
        MensajesGuionados m;
        // A key missing its department would reach both municipalities 001.
        SeleccionMapa parcial = kMedellin;
        parcial.depto.clear();
        // The partial key is refused before anything is deleted: both rows are still there.
        auto r = ModMapas::EliminarPunto("tblcaractmpio", parcial);
        QVERIFY(!r.ok);
        QVERIFY(!r.aviso);
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio").toInt(), 2);

        r = ModMapas::EliminarPunto("tblcaractmpio", kMedellin);
        QVERIFY(r.ok);
        QCOMPARE(texto(r), QStringLiteral("Punto eliminado exitosamente"));
        QCOMPARE(r.aviso->icono, Icono::Informacion);
        // One row is left, so reading a single value is enough to show that the other department's
        // point survived.
        QCOMPARE(gConexion.escalar("SELECT strcoddepto FROM tblcaractmpio").toString(), QStringLiteral("08"));

        // Deleting again is not an error: ok stays true, and the different text and icon tell the
        // caller there was nothing to remove. The leading space belongs to the expected text.
        r = ModMapas::EliminarPunto("tblcaractmpio", kMedellin);
        QVERIFY(r.ok);
        QCOMPARE(texto(r), QStringLiteral(" No hay puntos registrados"));
        QCOMPARE(r.aviso->icono, Icono::Ninguno);
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio").toInt(), 1);
        QVERIFY(m.textos().isEmpty());
    }

    void puntoarea_data() { VK_DATOS_MOTORES(); }
    void puntoarea()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(geografia());
        // BELLO and ENVIGADO exist as named municipalities, so when their points are left out
        // later it is because of the stored values and not for want of a name.
        QVERIFY(fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strNomMpio) VALUES ('057', '01', '05', '01', '002', 'BELLO')"));
        QVERIFY(fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strNomMpio) VALUES ('057', '01', '05', '01', '003', 'ENVIGADO')"));
        QVERIFY(punto("tblcaractmpio", {"057", "01", "05", "01", "001"}, "100", "200", "150"));
        // An unreadable size is enough to drop this point, even though both coordinates are good.
        QVERIFY(punto("tblcaractmpio", {"057", "01", "05", "01", "002"}, "300", "400", "abc"));
        // Here the empty Y is what drops the point.
        QVERIFY(punto("tblcaractmpio", {"057", "01", "05", "01", "003"}, " 500", "", "10"));
        QVERIFY(punto("tblcaractmpio", {"057", "01", "08", "01", "001"}, "7", "8", "9"));
        MensajesGuionados m;
        PuntosMapa p;
        // The item itself: its own point, named (the selection globals play no part).
        fijarSeleccionMapa(kBarranquilla);
        SeleccionMapa s = kMedellin;
        s.locali = QStringLiteral("0001");  // below the level: not used
        auto r = ModMapas::puntoarea("tblcaractmpio", s, p);
        QVERIFY(r.ok);
        QVERIFY(!r.aviso);
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].nombre, QStringLiteral("MEDELLIN"));
        QCOMPARE(QList<int>({p[0].x, p[0].y, p[0].tam}), QList<int>({100, 200, 150}));
        // A new municipality (no code yet): the department's points; the two
        // that cannot be placed are skipped, the rest drawn.
        SeleccionMapa nuevo = kMedellin;
        // With no municipality code the search widens to the department. Three points are stored
        // under 05 and one can be placed; BARRANQUILLA's stays out because its department differs.
        nuevo.mpio.clear();
        r = ModMapas::puntoarea("tblcaractmpio", nuevo, p);
        QVERIFY(r.ok);
        QCOMPARE(nombres(p), QStringList{"MEDELLIN"});
        QVERIFY(!r.aviso);
        // Nothing stored for the item.
        QVERIFY(fijar("DELETE FROM tblcaractmpio WHERE strcoddepto = '05'"));
        // p still holds MEDELLIN from the call before, so finding it empty shows that the list is
        // cleared even when nothing is found.
        r = ModMapas::puntoarea("tblcaractmpio", kMedellin, p);
        QVERIFY(r.ok);
        QVERIFY(p.isEmpty());
        QCOMPARE(texto(r), QStringLiteral(" No hay puntos registrados"));
        QVERIFY(m.textos().isEmpty());
    }

    void puntolocali_data() { VK_DATOS_MOTORES(); }
    void puntolocali()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(geografia());
        const QStringList mde{"057", "01", "05", "01", "001"};
        QVERIFY(punto("tblcaractlocali", mde + QStringList{"0000"}, "10", "10", "10"));
        QVERIFY(punto("tblcaractlocali", mde + QStringList{"0001"}, "20", "20", "20"));
        QVERIFY(punto("tblcaractlocali", mde + QStringList{"0002"}, "30", "30", "30"));
        QVERIFY(punto("tblcaractlocali", {"057", "01", "08", "01", "001", "0001"}, "40", "40", "40"));
        MensajesGuionados m;
        // The list starts with a point already drawn and the flag starts false, so the
        // municipality call has to change both to pass.
        PuntosMapa p{PuntoMapa{{}, "ANTES", 1, 1, 1}};
        bool reemplazar = false;
        // The municipality map: its seat (urban) and its villages, not its urban
        // localities nor the villages of another department's municipality 001.
        fijarSeleccionMapa(kBarranquilla);  // the globals play no part
        // "ANTES" is gone afterwards: at municipality level the loaded points take the place of
        // the old ones, and the flag tells the caller so.
        auto r = ModMapas::puntolocali(kMedellin, p, &reemplazar);
        QVERIFY(r.ok);
        QVERIFY(reemplazar);
        QCOMPARE(nombres(p), QStringList({"MEDELLIN", "SANTA ELENA"}));
        QVERIFY(!r.aviso);
        // One locality: its point joins those drawn.
        SeleccionMapa s = kMedellin;
        s.locali = QStringLiteral("0002");
        // EL POBLADO is urban and was left out above, yet it is loaded when chosen by itself. The
        // flag goes back to false and the two earlier points stay in the list.
        r = ModMapas::puntolocali(s, p, &reemplazar);
        QVERIFY(r.ok);
        QVERIFY(!reemplazar);
        QCOMPARE(nombres(p), QStringList({"MEDELLIN", "SANTA ELENA", "EL POBLADO"}));
        QVERIFY(!r.aviso);
        // The seat of a rural type is not drawn on the municipality map.
        QVERIFY(fijar("UPDATE tblLocalidades SET strCodTipoLocal = 'V' WHERE strCodLocali = '0000'"));
        QVERIFY(fijar("DELETE FROM tblcaractlocali WHERE strcodlocali = '0001'"));
        p.clear();
        // The seat, now of type "V", still comes back, this time through the village rule. SANTA
        // ELENA is missing because its point was deleted just above.
        r = ModMapas::puntolocali(kMedellin, p, &reemplazar);
        QVERIFY(r.ok);
        QCOMPARE(nombres(p), QStringList{"MEDELLIN"});  // now a village itself
        QVERIFY(fijar("UPDATE tblLocalidades SET strCodTipoLocal = 'B' WHERE strCodLocali = '0000'"));
        QVERIFY(fijar("DELETE FROM tblcaractlocali WHERE strcodlocali = '0000'"));
        // The only point left under MEDELLIN is that of urban locality 0002, which this map does
        // not draw, so the answer is the "no points" notice with ok still true.
        r = ModMapas::puntolocali(kMedellin, p, &reemplazar);
        QVERIFY(r.ok);
        QCOMPARE(texto(r), QStringLiteral(" No hay puntos registrados"));
        QVERIFY(m.textos().isEmpty());
    }

    void hover_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("centro") << 1000.0 << 1000.0 << "PEQUENO";
        // Y grows downwards, so 980 is above 1000. The pointer is about 28 away from a point of
        // size 10 and still hits: a small point answers within 20 on each axis.
        QTest::newRow("20 a la derecha, 20 arriba") << 1020.0 << 980.0 << "PEQUENO";
        QTest::newRow("10 al lado") << 990.0 << 1000.0 << "PEQUENO";
        // One step past that margin on a single axis is a miss.
        QTest::newRow("21 al lado") << 1021.0 << 1000.0 << "";
        // For the large point the size acts as a radius: the offset 100, 50 is about 112 away,
        // inside 150.
        QTest::newRow("dentro del disco grande") << 3100.0 << 3050.0 << "GRANDE";
        // Offset 110, 110 is within 150 on each axis but about 156 away in a straight line, so the
        // test is on the disc and not on its bounding square.
        QTest::newRow("fuera del disco grande") << 3110.0 << 3110.0 << "";
        QTest::newRow("lejos") << 2000.0 << 2000.0 << "";
    }
    // Needs no database: the name is looked up in the list it is given, and an empty string means
    // no point lies under the pointer.
    void hover()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, nombre);
        const PuntosMapa p{PuntoMapa{{"001"}, "PEQUENO", 1000, 1000, 10},
                           PuntoMapa{{"002"}, "GRANDE", 3000, 3000, 150}};
        // Sets the global and keeps a copy in one step, so the last check can tell whether the
        // lookup changed it.
        const QString antes = gCodZona = QStringLiteral("00");
        QCOMPARE(ModMapas::TraerNombrePunto(x, y, p), nombre);
        QCOMPARE(gCodZona, antes);  // the next map keeps its zone
    }
};

// Supplies main() for this test class. The .moc include after it is needed because a Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TstPuntos)
#include "tst_puntos.moc"
