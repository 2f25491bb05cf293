// The geography cascade on both engines, over a small place: which codes a level
// left holds and forgets, which lists it reloads (with what) and which it empties,
// the Delete key, the look-ups by name, the levels a window does not show, and the
// lock of a user bound to an institution, and the place the lists show.
#include "CascadaGeografica.h"
#include "FixturaGeografia.h"

#include <QComboBox>
#include <QSet>

using namespace vk;
using namespace vk::prueba;

namespace {

using N = NivelGeo;
constexpr N kTodos[] = {N::Pais, N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS};

// Beside lugaresDePrueba: region "02" (CARIBE) with ATLANTICO "08", its municipality
// BARRANQUILLA "001" and that one's locality CENTRO; a second locality of MEDELLIN
// (SANTA ELENA, rural) and two institutions of MEDELLIN, one of them inactive.
bool lugares()
{
    return lugaresDePrueba() &&
           fijar("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES ('057', '02', 'CARIBE')") &&
           fijar("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) "
                 "VALUES ('057', '02', '08', 'ATLANTICO')") &&
           fijar("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) "
                 "VALUES ('057', '02', '08', '01', 'NORTE')") &&
           fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                 "VALUES ('057', '02', '08', '01', '001', 'BARRANQUILLA')") &&
           fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '02', '08', '01', '001', '0001', "
                 "'CENTRO', 'B')") &&
           fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', '0002', "
                 "'SANTA ELENA', 'V')") &&
           fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                 "logActiva) VALUES (?, ?, ?, ?, ?, ?)",
                 {"057", "05", "001", "050010000001", "HOSPITAL GENERAL", true}) &&
           fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                 "logActiva) VALUES (?, ?, ?, ?, ?, ?)",
                 {"057", "05", "001", "050010000002", "PUESTO CERRADO", false});
}

// A window's lists: every level, or only those named.
struct Listas {
    QWidget ventana;
    QComboBox* listas[CascadaGeografica::kNiveles] = {};
    CascadaGeografica geo;
    QSet<QComboBox*> tocadas;
    explicit Listas(std::initializer_list<N> niveles = {N::Pais, N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali,
                                                        N::Area, N::IPS})
    {
        for (N n : niveles) {
            listas[int(n)] = new QComboBox(&ventana);
            geo.mostrar(n, listas[int(n)]);
        }
        geo.buscarPorNombre(true);
        geo.alTocar([this](QComboBox* c) { tocadas.insert(c); });
        ventana.show();
        geo.cargar(N::Pais);
    }
    // Chooses the name in the level's list and leaves it.
    bool salir(N n, const QString& nombre)
    {
        QComboBox* c = listas[int(n)];
        const int i = c->findText(nombre);
        if (i < 0 && !nombre.isEmpty())
            return false;
        c->setCurrentIndex(i);
        geo.salir(n);
        return true;
    }
    bool bajar(const QList<QPair<N, QString>>& pasos)
    {
        for (const auto& p : pasos)
            if (!salir(p.first, p.second))
                return false;
        return true;
    }
    // "code" of each level, "|" between levels.
    QString codigos() const
    {
        QStringList l;
        for (N n : kTodos)
            l << geo.codigo(n);
        return l.join(QLatin1Char('|'));
    }
    // The names a level's list offers, "," between them; "-" for a level not shown.
    QString nombres(N n) const
    {
        const QComboBox* c = listas[int(n)];
        if (!c)
            return QStringLiteral("-");
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l.join(QLatin1Char(','));
    }
    QString texto(N n) const { return listas[int(n)] ? listas[int(n)]->currentText() : QStringLiteral("-"); }
};

using Pasos = QList<QPair<N, QString>>;

const Pasos kHastaArea{{N::Pais, "COLOMBIA"},  {N::Depto, "ANTIOQUIA"}, {N::Mpio, "MEDELLIN"},
                       {N::Locali, "CENTRO"},   {N::Area, "EL PRADO"}};
const Pasos kHastaIPS{{N::Pais, "COLOMBIA"}, {N::Depto, "ANTIOQUIA"}, {N::Mpio, "MEDELLIN"},
                      {N::IPS, "HOSPITAL GENERAL"}};

}  // namespace

class TstCascadaGeografica : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { reiniciarTodo(); }
    void cleanup() { gConexion.cerrar(); }

    // Leaving a level: the codes held after the steps, and what each list offers.
    void salir_data() { VK_DATOS_MOTORES(); }
    void salir()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        struct Caso {
            const char* nombre;
            Pasos pasos;
            QString codigos;
            // Region, Depto, SubReg, Mpio, Locali, Area, IPS lists
            QStringList listas;
        };
        const QList<Caso> casos{
            {"el país carga regiones y departamentos",
             {{N::Pais, "COLOMBIA"}},
             "057|||||||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "", "", "", "", ""}},
            {"la región filtra los departamentos",
             {{N::Pais, "COLOMBIA"}, {N::Region, "CARIBE"}},
             "057|02||||||",
             {"ANDINA,CARIBE", "ATLANTICO", "", "", "", "", ""}},
            {"el departamento da su región; sus municipios sin subregión",
             {{N::Pais, "COLOMBIA"}, {N::Depto, "ANTIOQUIA"}},
             "057|01|05|||||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO", "", "", ""}},
            {"la subregión filtra los municipios",
             {{N::Pais, "COLOMBIA"}, {N::Depto, "ANTIOQUIA"}, {N::SubReg, "ORIENTE"}},
             "057|01|05|02||||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "RIONEGRO", "", "", ""}},
            {"el municipio da su subregión, localidades e instituciones activas",
             {{N::Pais, "COLOMBIA"}, {N::Depto, "ANTIOQUIA"}, {N::Mpio, "MEDELLIN"}},
             "057|01|05|01|001|||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "", "HOSPITAL GENERAL"}},
            {"la localidad carga sus áreas; el área queda",
             kHastaArea,
             "057|01|05|01|001|0001|000001|",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "EL PRADO", "HOSPITAL GENERAL"}},
            {"otro departamento olvida y vacía todo lo de abajo",
             kHastaArea + Pasos{{N::Depto, "ATLANTICO"}},
             "057|02|08|||||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "NORTE", "BARRANQUILLA", "", "", ""}},
            {"otra localidad no toca la institución",
             kHastaIPS + Pasos{{N::Locali, "SANTA ELENA"}},
             "057|01|05|01|001|0002||050010000001",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "", "HOSPITAL GENERAL"}},
            {"un país dejado vacío guarda lo que había",
             kHastaIPS + Pasos{{N::Pais, ""}},
             "057|01|05|01|001|||050010000001",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "", "HOSPITAL GENERAL"}},
            {"un municipio dejado vacío olvida lo de abajo pero no vacía listas",
             kHastaIPS + Pasos{{N::Mpio, ""}},
             "057|01|05|01||||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "", "HOSPITAL GENERAL"}},
        };
        for (const Caso& c : casos) {
            Listas l;
            QVERIFY2(l.bajar(c.pasos), c.nombre);
            QCOMPARE(l.codigos(), c.codigos);
            QStringList listas;
            for (N n : {N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS})
                listas << l.nombres(n);
            QCOMPARE(listas, c.listas);
        }
    }

    // The region and subregion a look-up found are shown; every list reloaded, emptied
    // or chosen in is reported to the window.
    void busquedas_data() { VK_DATOS_MOTORES(); }
    void busquedas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        Listas l;
        QVERIFY(l.bajar({{N::Pais, "COLOMBIA"}, {N::Region, "CARIBE"}}));
        l.tocadas.clear();
        // the department list still offers every department of the country after a reload by region
        l.geo.cargar(N::Depto, {N::Pais});
        QVERIFY(l.salir(N::Depto, "ANTIOQUIA"));
        QCOMPARE(l.texto(N::Region), QStringLiteral("ANDINA"));
        QCOMPARE(l.tocadas.size(), 7);  // the department, its region and the five lists below
        QVERIFY(l.salir(N::Mpio, "RIONEGRO"));
        QCOMPARE(l.texto(N::SubReg), QStringLiteral("ORIENTE"));
        QCOMPARE(l.geo.codigo(N::SubReg), QStringLiteral("02"));

        // without look-ups the department's code is its item's, and the region stays as held
        Listas sin;
        sin.geo.buscarPorNombre(false);
        QVERIFY(sin.bajar({{N::Pais, "COLOMBIA"}, {N::Region, "CARIBE"}}));
        sin.geo.cargar(N::Depto, {N::Pais});
        QVERIFY(sin.salir(N::Depto, "ANTIOQUIA"));
        QCOMPARE(sin.geo.codigo(N::Region), QStringLiteral("02"));
        QCOMPARE(sin.texto(N::Region), QStringLiteral("CARIBE"));
        QCOMPARE(sin.geo.codigo(N::Depto), QStringLiteral("05"));
    }

    // A window that shows only country, department, municipality and institution.
    void niveles_ocultos_data() { VK_DATOS_MOTORES(); }
    void niveles_ocultos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        Listas l({N::Pais, N::Depto, N::Mpio, N::IPS});
        l.geo.buscarPorNombre(false);
        QVERIFY(l.bajar(kHastaIPS));
        QCOMPARE(l.codigos(), QStringLiteral("057||05||001|||050010000001"));
        QCOMPARE(l.nombres(N::Mpio), QStringLiteral("MEDELLIN,RIONEGRO"));
        QCOMPARE(l.nombres(N::Locali), QStringLiteral("-"));
        QCOMPARE(l.texto(N::IPS), QStringLiteral("HOSPITAL GENERAL"));
        QVERIFY(!l.geo.conTexto(N::Locali));
    }

    // A window without a country: the departments of every country, the
    // municipalities of the department's code in any of them.
    void sin_pais_data() { VK_DATOS_MOTORES(); }
    void sin_pais()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        QVERIFY(fijar("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES ('058', 'VENEZUELA')"));
        QVERIFY(fijar("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES ('058', '01', 'ANDES')"));
        QVERIFY(fijar("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) "
                      "VALUES ('058', '01', '05', 'MERIDA')"));
        QVERIFY(fijar("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) "
                      "VALUES ('058', '01', '05', '01', 'SIERRA')"));
        QVERIFY(fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strNomMpio) VALUES ('058', '01', '05', '01', '001', 'LIBERTADOR')"));
        Listas l({N::Depto, N::Mpio});
        QVERIFY(l.geo.cargar(N::Depto, {}));
        QCOMPARE(l.nombres(N::Depto), QStringLiteral("ANTIOQUIA,ATLANTICO,MERIDA"));
        l.geo.fijar(N::Depto, QStringLiteral("05"));
        QVERIFY(l.geo.cargar(N::Mpio, {N::Depto}));
        QCOMPARE(l.nombres(N::Mpio), QStringLiteral("LIBERTADOR,MEDELLIN,RIONEGRO"));
    }

    // The place the lists show, to filter other tables by: each level whose list
    // shows a name, or only down to the first that shows none.
    void lugar_mostrado_data() { VK_DATOS_MOTORES(); }
    void lugar_mostrado()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        Listas l;
        QVERIFY(l.salir(N::Pais, "COLOMBIA"));
        l.listas[int(N::Depto)]->setCurrentIndex(l.listas[int(N::Depto)]->findText("ANTIOQUIA"));
        const CascadaGeografica::Niveles niveles{N::Region, N::Depto, N::SubReg};
        QCOMPARE(l.geo.mostrados(niveles, false), QList<N>{N::Depto});
        QCOMPARE(l.geo.mostrados(niveles, true), QList<N>{});
        QVERIFY(l.salir(N::Depto, "ANTIOQUIA"));  // its region now shown
        QCOMPARE(l.geo.mostrados(niveles, true), (QList<N>{N::Region, N::Depto}));
        QCOMPARE(CascadaGeografica::columna(N::SubReg), QStringLiteral("strCodSubReg"));
        QCOMPARE(CascadaGeografica::columna(N::IPS), QStringLiteral("strCodPrestador"));
    }

    // The Delete key: the list again with nothing chosen, what hangs from it forgotten and emptied.
    void suprimir_data() { VK_DATOS_MOTORES(); }
    void suprimir()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        struct Caso {
            N nivel;
            QString codigos;
            QStringList listas;  // Region … IPS
        };
        const QList<Caso> casos{
            {N::Region, "057|||||||", {"ANDINA,CARIBE", "", "", "", "", "", ""}},
            {N::Depto, "057|01||||||", {"ANDINA,CARIBE", "ANTIOQUIA", "", "", "", "", ""}},
            {N::SubReg, "057|01|05|||||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "", "", "", ""}},
            // the municipality forgets the subregion it gave and empties that list
            {N::Mpio, "057|01|05|||||",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "", "MEDELLIN", "", "", ""}},
            // the localities of the municipality, the institution kept
            {N::Locali, "057|01|05|01|001|||050010000001",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "", "HOSPITAL GENERAL"}},
            {N::Area, "057|01|05|01|001|0001||050010000001",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "EL PRADO", "HOSPITAL GENERAL"}},
            {N::IPS, "057|01|05|01|001|0001|000001|",
             {"ANDINA,CARIBE", "ANTIOQUIA,ATLANTICO", "ORIENTE,VALLE DE ABURRA", "MEDELLIN,RIONEGRO",
              "CENTRO,SANTA ELENA", "EL PRADO", "HOSPITAL GENERAL"}},
        };
        for (const Caso& c : casos) {
            Listas l;
            QVERIFY(l.bajar(kHastaArea + Pasos{{N::IPS, "HOSPITAL GENERAL"}}));
            // the department and the municipality are reached by region and subregion here
            if (c.nivel == N::Depto)
                QVERIFY(l.salir(N::Region, "ANDINA"));
            QVERIFY(l.geo.suprimir(c.nivel));
            QCOMPARE(l.codigos(), c.codigos);
            QCOMPARE(l.texto(c.nivel), QString());
            QStringList listas;
            for (N n : {N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS})
                listas << l.nombres(n);
            QCOMPARE(listas, c.listas);
        }
        Listas l;
        QVERIFY(l.salir(N::Pais, "COLOMBIA"));
        QVERIFY(!l.geo.suprimir(N::Pais));
        QCOMPARE(l.texto(N::Pais), QStringLiteral("COLOMBIA"));
    }

    // The lock: the institution's place shown and held, its region and subregion
    // found, the six lists disabled; an empty code changes nothing.
    void bloqueo_data() { VK_DATOS_MOTORES(); }
    void bloqueo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        Listas l;
        QVERIFY(l.salir(N::Pais, "COLOMBIA"));  // as a window's load leaves its lists
        QVERIFY(l.geo.bloquear(QStringLiteral("050010000001")));
        QVERIFY(l.geo.bloqueo().activo());
        QCOMPARE(l.geo.bloqueo().depto, QStringLiteral("05"));
        QCOMPARE(l.geo.bloqueo().mpio, QStringLiteral("001"));
        QCOMPARE(l.codigos(), QStringLiteral("057|01|05|01|001|||050010000001"));
        QStringList textos;
        for (N n : kTodos)
            textos << l.texto(n);
        QCOMPARE(textos, (QStringList{"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA", "MEDELLIN", "", "",
                                      "HOSPITAL GENERAL"}));
        QCOMPARE(l.nombres(N::SubReg), QStringLiteral("ORIENTE,VALLE DE ABURRA"));
        for (N n : kTodos)
            QCOMPARE(l.listas[int(n)]->isEnabled(), n == N::Locali || n == N::Area);

        Listas libre;
        QVERIFY(libre.geo.bloquear(QString()));
        QVERIFY(!libre.geo.bloqueo().activo());
        QCOMPARE(libre.codigos(), QStringLiteral("|||||||"));
        for (N n : kTodos)
            QVERIFY(libre.listas[int(n)]->isEnabled());
    }
};

QTEST_MAIN(TstCascadaGeografica)
#include "tst_cascada_geografica.moc"
