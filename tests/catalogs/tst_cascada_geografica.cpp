// The geography cascade on both engines, over a small place: which codes a level
// left holds and forgets, which lists it reloads (with what) and which it empties,
// the Delete key, the look-ups by name, the levels a window does not show, and the
// lock of a user bound to an institution, and the place the lists show; and a
// window's own rules for leaving a level, with the reading of the lists at an action.
#include "CascadaGeografica.h"
#include "FixturaGeografia.h"

#include <QComboBox>
#include <QSet>

#include <functional>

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
const Pasos kHastaLocali{{N::Pais, "COLOMBIA"}, {N::Depto, "ANTIOQUIA"}, {N::Mpio, "MEDELLIN"},
                         {N::Locali, "CENTRO"}};

using Salida = CascadaGeografica::Salida;
using CodigoDe = CascadaGeografica::CodigoDe;

// Rules of a window that finds the country and the department by name, forgets
// nothing on leaving a level, empties only the municipality list when the country
// is left, and lists the localities by name.
void reglasPropias(CascadaGeografica& geo)
{
    geo.reglas(N::Pais, Salida{CodigoDe::Nombre, {}, false, false, {{N::Depto, {N::Pais}}}, {N::Mpio}});
    geo.reglas(N::Depto, Salida{CodigoDe::Nombre, {N::Pais}, false, false, {{N::Mpio, {N::Pais, N::Depto}}}, {}});
    geo.reglas(N::Mpio,
               Salida{CodigoDe::Elegido, {}, false, false, {{N::Locali, {N::Pais, N::Depto, N::Mpio}, true}}, {}});
    geo.reglas(N::Locali, Salida{CodigoDe::Elegido, {}, false, false, {}, {}});
}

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

    // A window's own rules: the codes held after the steps, what each list offers,
    // and which lists the last step reported.
    void reglas_propias_data() { VK_DATOS_MOTORES(); }
    void reglas_propias()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        // a third locality of MEDELLIN, its name first in order but loaded last
        QVERIFY(fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', '0003', "
                      "'ALTAVISTA', 'B')"));
        struct Caso {
            const char* nombre;
            std::function<void(CascadaGeografica&)> cambio;  // over reglasPropias
            Pasos pasos;
            QString codigos;
            QStringList listas;  // Depto, Mpio, Locali
            QList<N> reportadas;  // by the last step
            QString instituciones = {};
        };
        const auto nada = [](CascadaGeografica&) {};
        const QStringList hastaLocali{"ANTIOQUIA,ATLANTICO", "MEDELLIN,RIONEGRO", "ALTAVISTA,CENTRO,SANTA ELENA"};
        const QList<Caso> casos{
            {"el municipio carga las localidades por nombre, sin su subregión",
             nada, kHastaIPS.mid(0, 3), "057||05||001|||", hastaLocali, {N::Mpio, N::Locali}},
            {"la localidad toma su código y no recarga nada",
             nada, kHastaLocali, "057||05||001|0001||", hastaLocali, {N::Locali}},
            {"el país otra vez: nada olvidado, los departamentos cargados y sólo los municipios vaciados",
             nada, kHastaLocali + Pasos{{N::Pais, "COLOMBIA"}}, "057||05||001|0001||",
             {"ANTIOQUIA,ATLANTICO", "", "ALTAVISTA,CENTRO,SANTA ELENA"}, {N::Pais, N::Depto, N::Mpio}},
            {"otro departamento, buscado por nombre, no olvida la localidad",
             nada, kHastaLocali + Pasos{{N::Depto, "ATLANTICO"}}, "057||08||001|0001||",
             {"ANTIOQUIA,ATLANTICO", "BARRANQUILLA", "ALTAVISTA,CENTRO,SANTA ELENA"}, {N::Depto, N::Mpio}},
            {"un municipio dejado vacío guarda todo y no toca listas",
             nada, kHastaLocali + Pasos{{N::Mpio, ""}}, "057||05||001|0001||", hastaLocali, {N::Mpio}},
            {"dejado vacío con vacioOlvida olvida su código y los de abajo",
             [](CascadaGeografica& g) {
                 g.reglas(N::Mpio, Salida{CodigoDe::Elegido, {}, true, false,
                                          {{N::Locali, {N::Pais, N::Depto, N::Mpio}, true}}, {}});
             },
             kHastaLocali + Pasos{{N::Mpio, ""}}, "057||05|||||", hastaLocali, {N::Mpio}},
            {"con olvidaDebajo el departamento olvida lo de abajo, sin vaciar lo que no nombra",
             [](CascadaGeografica& g) {
                 g.reglas(N::Depto, Salida{CodigoDe::Nombre, {N::Pais}, false, true, {{N::Mpio, {N::Pais, N::Depto}}}, {}});
                 g.reglas(N::Mpio, Salida{CodigoDe::Elegido, {}, false, false,
                                          {{N::Locali, {N::Pais, N::Depto, N::Mpio}}}, {}});
             },
             kHastaLocali + Pasos{{N::Depto, "ATLANTICO"}}, "057||08|||||",
             {"ANTIOQUIA,ATLANTICO", "BARRANQUILLA", "CENTRO,SANTA ELENA,ALTAVISTA"}, {N::Depto, N::Mpio}},
            {"el municipio carga sólo las instituciones activas, y la institución toma la elegida",
             [](CascadaGeografica& g) {
                 g.reglas(N::Mpio, Salida{CodigoDe::Elegido, {}, false, false,
                                          {{N::IPS, {N::Pais, N::Depto, N::Mpio}}}, {}});
                 g.reglas(N::IPS, Salida{CodigoDe::Elegido, {}, false, false, {}, {}});
             },
             kHastaIPS, "057||05||001|||050010000001", {"ANTIOQUIA,ATLANTICO", "MEDELLIN,RIONEGRO", ""}, {N::IPS},
             "HOSPITAL GENERAL"},
            {"por nombre con su región y subregión, sin olvidar lo de abajo",
             [](CascadaGeografica& g) {
                 g.reglas(N::Depto, Salida{CodigoDe::NombreConPadre, {}, false, false,
                                           {{N::Mpio, {N::Pais, N::Depto}}}, {}});
                 g.reglas(N::Mpio, Salida{CodigoDe::NombreConPadre, {}, false, false, {}, {}});
             },
             kHastaIPS.mid(0, 3) + Pasos{{N::Depto, "ATLANTICO"}}, "057|02|08|01|001|||",
             {"ANTIOQUIA,ATLANTICO", "BARRANQUILLA", ""}, {N::Depto, N::Mpio}},
        };
        for (const Caso& c : casos) {
            Listas l({N::Pais, N::Depto, N::Mpio, N::Locali, N::IPS});
            l.geo.buscarPorNombre(false);
            reglasPropias(l.geo);
            c.cambio(l.geo);
            QVERIFY2(l.bajar(c.pasos.mid(0, c.pasos.size() - 1)), c.nombre);
            l.tocadas.clear();
            QVERIFY2(l.bajar(c.pasos.mid(c.pasos.size() - 1)), c.nombre);
            QVERIFY2(l.codigos() == c.codigos, qPrintable(QString(c.nombre) + ": " + l.codigos()));
            QCOMPARE((QStringList{l.nombres(N::Depto), l.nombres(N::Mpio), l.nombres(N::Locali)}), c.listas);
            QCOMPARE(l.nombres(N::IPS), c.instituciones);
            QSet<QComboBox*> reportadas;
            for (N n : c.reportadas)
                reportadas.insert(l.listas[int(n)]);
            QVERIFY2(l.tocadas == reportadas, c.nombre);
        }
        // leaving says whether the level was taken
        Listas l({N::Pais, N::Depto, N::Mpio, N::Locali});
        reglasPropias(l.geo);
        QVERIFY(l.salir(N::Pais, "COLOMBIA"));
        QVERIFY(l.geo.salir(N::Depto) == false);
        l.listas[int(N::Depto)]->setCurrentIndex(0);
        QVERIFY(l.geo.salir(N::Depto));
    }

    // Where a rule takes the code from, over a list holding one name twice with
    // codes of its own and the second chosen.
    void codigo_segun_regla_data() { VK_DATOS_MOTORES(); }
    void codigo_segun_regla()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        const QList<QPair<CodigoDe, QString>> casos{
            {CodigoDe::Mostrado, "YYY"}, {CodigoDe::Elegido, "XXX"}, {CodigoDe::Nombre, "001"}};
        for (const auto& [codigo, esperado] : casos) {
            Listas l({N::Pais, N::Depto, N::Mpio});
            l.geo.fijar(N::Pais, "057");
            l.geo.fijar(N::Depto, "05");
            l.geo.reglas(N::Mpio, Salida{codigo, {N::Pais, N::Depto}, false, false, {}, {}});
            QComboBox* c = l.listas[int(N::Mpio)];
            c->addItem("MEDELLIN", "YYY");
            c->addItem("MEDELLIN", "XXX");
            c->setCurrentIndex(1);
            QVERIFY(l.geo.salir(N::Mpio));
            QCOMPARE(l.geo.codigo(N::Mpio), esperado);
        }
        // the institution by name: the row of its municipality, whatever the list holds
        Listas l({N::Pais, N::Depto, N::Mpio, N::IPS});
        for (const auto& [n, codigo] : {std::pair{N::Pais, "057"}, std::pair{N::Depto, "05"}, std::pair{N::Mpio, "001"}})
            l.geo.fijar(n, codigo);
        l.geo.reglas(N::IPS, Salida{CodigoDe::Nombre, {N::Pais, N::Depto, N::Mpio}, false, false, {}, {}});
        QComboBox* c = l.listas[int(N::IPS)];
        c->addItem("HOSPITAL GENERAL", "YYY");
        c->setCurrentIndex(0);
        QVERIFY(l.geo.salir(N::IPS));
        QCOMPARE(l.geo.codigo(N::IPS), QStringLiteral("050010000001"));
        l.geo.fijar(N::Mpio, "002");  // another municipality has no institution of that name
        QVERIFY(l.geo.salir(N::IPS));
        QCOMPARE(l.geo.codigo(N::IPS), QString());
    }

    // At an action the codes of what the lists show are read again, as each rule
    // takes them, with nothing forgotten, loaded or reported; an empty list keeps its code.
    void releer_data() { VK_DATOS_MOTORES(); }
    void releer()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        Listas l({N::Pais, N::Depto, N::Mpio, N::Locali});
        reglasPropias(l.geo);
        QVERIFY(l.bajar(kHastaLocali));
        l.tocadas.clear();
        QComboBox* depto = l.listas[int(N::Depto)];
        depto->setCurrentIndex(depto->findText("ATLANTICO"));
        QComboBox* mpio = l.listas[int(N::Mpio)];
        mpio->setCurrentIndex(mpio->findText("RIONEGRO"));
        l.listas[int(N::Locali)]->setCurrentIndex(-1);
        l.geo.releer({N::Pais, N::Depto, N::Mpio, N::Locali});
        QCOMPARE(l.codigos(), QStringLiteral("057||08||002|0001||"));
        QVERIFY(l.tocadas.isEmpty());
        QCOMPARE(l.nombres(N::Mpio), QStringLiteral("MEDELLIN,RIONEGRO"));
        QCOMPARE(l.nombres(N::Locali), QStringLiteral("CENTRO,SANTA ELENA"));
        // a level without a rule reads the code of the first item of the name shown
        Listas sin({N::Pais, N::Depto});
        QVERIFY(sin.salir(N::Pais, "COLOMBIA"));
        sin.listas[int(N::Depto)]->setCurrentIndex(sin.listas[int(N::Depto)]->findText("ATLANTICO"));
        sin.geo.releer({N::Depto});
        QCOMPARE(sin.geo.codigo(N::Depto), QStringLiteral("08"));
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
