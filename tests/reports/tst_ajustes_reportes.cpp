// The settings of each report on the report control: report file, selection
// formula text and the formulas by slot, as the report files expect them.
#include "AjustesReportes.h"
#include "LanzadorReportes.h"
#include "reportes/ControlReporte.h"

#include <QTest>

using namespace vk;

namespace {

PeticionReporte base(int numero)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA");
    p.activos = 0;
    return p;
}

void lugar(PeticionReporte& p)
{
    p.region = QStringLiteral("01");
    p.depto = QStringLiteral("05");
    p.subReg = QStringLiteral("01");
    p.mpio = QStringLiteral("001");
    p.nombres[QStringLiteral("cmbRegiones")] = QStringLiteral("ANDINA");
    p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
    p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
}

GrupoEdadElegido grupo(const char* codigo, int ini, const char* ui, int fin, const char* uf, const char* sexo = "A",
                       const char* emb = "A")
{
    GrupoEdadElegido g;
    g.codigo = QString::fromLatin1(codigo);
    g.nombre = QStringLiteral("GRUPO ") + g.codigo;
    g.edadIni = ini;
    g.edadFin = fin;
    g.unidadIni = QString::fromLatin1(ui);
    g.unidadFin = QString::fromLatin1(uf);
    g.sexo = QString::fromLatin1(sexo);
    g.embarazo = QString::fromLatin1(emb);
    return g;
}

struct Esperado {
    QString archivo;
    QString seleccion;
    QMap<int, QString> formulas;  // slot → text, slot 0 apart; the others empty
};

}  // namespace

Q_DECLARE_METATYPE(vk::PeticionReporte)

class TstAjustesReportes : public QObject {
    Q_OBJECT

private slots:
    void ajustes_data()
    {
        QTest::addColumn<PeticionReporte>("p");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QStringList>("formulas");  // "slot|text"
        const QString usr = QStringLiteral(" {tblUsuarios.strCodPais} = '057'");
        {
            PeticionReporte p = base(111);
            p.anoIni = QStringLiteral("2012");
            QTest::newRow("111 año") << p << "\\rpUsuarios.rpt"
                                     << usr + " AND {tblUsuarios.logUsrActivo} =TRUE AND MID({tblUsuarios.dtmFecNac},1,4) = '2012'"
                                     << QStringList{"1|lbl_PAIS='COLOMBIA'", "13|lbl_Desde='NACIDOS EN 2012'",
                                                    "16|SUBTITULO='USUARIOS ACTIVOS'"};
        }
        {
            PeticionReporte p = base(111);
            p.anoIni = QStringLiteral("2012");
            p.mesIni = QStringLiteral("03");
            p.activos = 1;
            QTest::newRow("111 año y mes")
                << p << "\\rpUsuarios.rpt"
                << usr + " AND {tblUsuarios.logUsrActivo} =FALSE AND MID({tblUsuarios.dtmFecNac},1,7) = '2012/03'"
                << QStringList{"1|lbl_PAIS='COLOMBIA'", "13|lbl_Desde='NACIDOS EN 2012/03'",
                               "16|SUBTITULO='USUARIOS INACTIVOS'"};
        }
        {
            PeticionReporte p = base(111);
            p.diaIni = QStringLiteral("01");
            p.anoIni = QStringLiteral("2012");
            QTest::newRow("111 sin período") << p << "\\rpUsuarios.rpt" << usr + " AND {tblUsuarios.logUsrActivo} =TRUE"
                                             << QStringList{"1|lbl_PAIS='COLOMBIA'", "16|SUBTITULO='USUARIOS ACTIVOS'"};
        }
        {
            PeticionReporte p = base(112);
            lugar(p);
            p.zona = QStringLiteral("U");
            p.diaIni = QStringLiteral("01");
            p.mesIni = QStringLiteral("01");
            p.anoIni = QStringLiteral("2013");
            p.diaFin = QStringLiteral("31");
            p.mesFin = QStringLiteral("12");
            p.anoFin = QStringLiteral("2013");
            p.grupoEdad = grupo("G002", 15, "1", 49, "1", "F", "N");
            QTest::newRow("112 lugar, zona y grupo")
                << p << "\\rpUsuarios.rpt"
                << usr + " AND {tblUsuarios.strCodRegion} = '01' AND {tblUsuarios.strCodDepto} = '05' AND "
                         "{tblUsuarios.strCodSubReg} = '01' AND {tblUsuarios.strCodMpio} = '001' AND "
                         "{tblUsuarios.strZona} = 'U' AND {tblUsuarios.intValorEdad} >= 15 AND "
                         "{tblUsuarios.strUnidadMediEdad} = '1' AND {tblUsuarios.intValorEdad} <= 49 AND "
                         "{tblUsuarios.strUnidadMediEdad} = '1' AND {tblUsuarios.strSexo} ='F' AND "
                         "{tblUsuarios.logEmbarazada} = false AND {tblUsuarios.logUsrActivo} =TRUE AND "
                         "{tblUsuarios.dtmFechIngreso} >= '2013/01/01' AND {tblUsuarios.dtmFechIngreso} <= '2013/12/31'"
                << QStringList{"1|lbl_PAIS='COLOMBIA'",
                               "2|lbl_DPTO='ANTIOQUIA'",
                               "4|lbl_MPIO='MEDELLIN'",
                               "7|lbl_ZONA='URBANA'",
                               "13|lbl_Desde='INGRESADOS DESDE 2013/01/01'",
                               "14|lbl_GrupoEdad='GRUPO G002'",
                               "15|lbl_Hasta='HASTA 2013/12/31'",
                               "16|SUBTITULO='USUARIOS ACTIVOS'"};
        }
        {
            // a group across units compares on one scale
            PeticionReporte p = base(114);
            p.grupoEdad = grupo("G001", 6, "2", 2, "1");
            QTest::newRow("114 grupo de meses a años")
                << p << "\\rpUsuarios_SinHistorias.rpt"
                << usr + " AND (({tblUsuarios.strUnidadMediEdad} = '2' AND {tblUsuarios.intValorEdad} >= 6) OR "
                         "({tblUsuarios.strUnidadMediEdad} = '1' AND {tblUsuarios.intValorEdad} <= 2)) AND "
                         "{tblUsuarios.logUsrActivo} =TRUE"
                << QStringList{"1|lbl_PAIS='COLOMBIA'", "14|lbl_GrupoEdad='GRUPO G001'",
                               "16|SUBTITULO='USUARIOS ACTIVOS SIN HISTORIA DE VACUNACION'"};
        }
        {
            // the persons under one year, whatever bounds the group's row holds
            PeticionReporte p = base(15);
            p.grupoEdad = grupo("0000", 0, "2", 11, "2");
            p.etnia = 3;
            p.nombres[QStringLiteral("cmbEtnia")] = QStringLiteral("INDIGENA");
            QTest::newRow("15 menores de un año y etnia")
                << p << "\\rppob_activa.rpt"
                << usr + " AND {tblUsuarios.strCodEtnia} = 3 AND ({tblUsuarios.strUnidadMediEdad} = '2' OR "
                         "{tblUsuarios.strUnidadMediEdad} = '3') AND {tblUsuarios.logUsrActivo} =TRUE"
                << QStringList{"1|lbl_PAIS='COLOMBIA'", "12|lbl_ETNIA='INDIGENA'", "14|lbl_GrupoEdad='GRUPO 0000'"};
        }
        {
            PeticionReporte p = base(18);
            p.mesesEmb = QStringLiteral("5");
            QTest::newRow("18 gestantes")
                << p << "\\rpEmbarazadas.rpt"
                << usr + " AND {tblUsuarios.logEmbarazada} =TRUE  AND {tblUsuarios.strSexo} = 'F' AND "
                         "{tblUsuarios.logUsrActivo} = TRUE AND {tblUsuarios.strCodPais} = '057' AND "
                         "{tblUsuarios.intMesesEmb} = 5"
                << QStringList{"1|lbl_PAIS='COLOMBIA'", "16|SUBTITULO='GESTANTES'"};
        }
        {
            PeticionReporte p = base(19);
            lugar(p);
            p.ips = QStringLiteral("050010000001");
            p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("HOSPITAL GENERAL");
            p.diaIni = QStringLiteral("01");
            p.mesIni = QStringLiteral("03");
            p.anoIni = QStringLiteral("2014");
            p.diaFin = QStringLiteral("31");
            p.mesFin = QStringLiteral("03");
            p.anoFin = QStringLiteral("2014");
            p.tipoAplic = QStringLiteral("R");
            p.numAplic = QStringLiteral("2");
            p.nombres[QStringLiteral("cmbTipoAplic")] = QStringLiteral("REFUERZO");
            p.nombres[QStringLiteral("cmbNumAplic")] = QStringLiteral("2");
            QTest::newRow("19 refuerzo 2")
                << p << "\\rpRIPS.rpt"
                << "{tblRips_Procedim.strCodPrestador} = '050010000001' AND (Mid({tblRips_Procedim.strFechaProc},7 ,4) "
                   "& '/' & Mid({tblRips_Procedim.strFechaProc},4 ,2) & '/' & Mid({tblRips_Procedim.strFechaProc},1,2) "
                   ">= '2014/03/01' AND Mid({tblRips_Procedim.strFechaProc},7 ,4) & '/' & "
                   "Mid({tblRips_Procedim.strFechaProc},4 ,2) & '/' & Mid({tblRips_Procedim.strFechaProc},1,2) <= "
                   "'2014/03/31') AND {tblRips_Procedim.TipoAplic} = 'R' AND {tblRips_Procedim.NumAplic} =2"
                << QStringList{"1|lbl_PAIS = 'COLOMBIA'",
                               "2|lbl_DPTO = 'ANTIOQUIA'",
                               "3|lbl_MPIO = 'MEDELLIN'",
                               "4|lbl_IPS = 'HOSPITAL GENERAL'",
                               "9|lbl_TIPOAPLIC = 'REFUERZO'",
                               "10|lbl_NUMAPLIC = '2'",
                               "11|lbl_PERIODO = 'DESDE 2014/03/01 HASTA 2014/03/31'",
                               "12|INSTITUCION = 'SECRETARIA'"};
            p.vacunador = QStringLiteral("PEREZ");
            p.nombres[QStringLiteral("cmbVacunador")] = QStringLiteral("PEREZ");
        }
        {
            PeticionReporte p = base(20);
            p.depto = QStringLiteral("05");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
            p.tipoU = 1;
            QTest::newRow("20 pendientes")
                << p << "\\rpCitas.rpt"
                << " {tblCitas.strCodPais} = '057' AND {tblCitas.strCodDepto} = '05' AND "
                   "{tblCitas.dtmFechaCumplida} = '' AND {tblCitas.dtmFechaCita} >='2014/03/06'"
                << QStringList{"2|PAIS = 'COLOMBIA'", "3|DEPTO = 'ANTIOQUIA'", "5|ZONA = 'URBANA Y RURAL'",
                               "15|TITULO = 'CITAS - PENDIENTES'", "16|ENTIDAD = 'SECRETARIA'"};
        }
        {
            PeticionReporte p = base(22);
            p.conglomerado = QStringLiteral("C1");
            p.evento = QStringLiteral("07");
            p.nombres[QStringLiteral("cmbContrain")] = QStringLiteral("FIEBRE");
            QTest::newRow("22 contraindicación")
                << p << "\\rpContra_USr.rpt" << usr + " AND {tblContrainPreca.strCodEvento } ='07'"
                << QStringList{"1|lbl_PAIS='COLOMBIA'"};
        }
        {
            PeticionReporte p = base(12);
            p.depto = QStringLiteral("05");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
            QTest::newRow("12 sin región") << p << "\\rpCobertura_Detalle.rpt" << " {rpt_Coberturas.strGUI} ='ANA'"
                                          << QStringList{"2|INSTITUCION = 'SECRETARIA'", "3|PAIS = 'COLOMBIA'"};
        }
        // the kardex reports: places always captioned, no cascade
        auto kardex = [](int n) {
            PeticionReporte p = base(n);
            lugar(p);
            p.ips = QStringLiteral("050010000001");
            p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("HOSPITAL GENERAL");
            p.diaIni = QStringLiteral("01");
            p.mesIni = QStringLiteral("03");
            p.anoIni = QStringLiteral("2014");
            p.diaFin = QStringLiteral("31");
            p.mesFin = QStringLiteral("03");
            p.anoFin = QStringLiteral("2014");
            p.biol = QStringLiteral("B1");
            p.nombres[QStringLiteral("cmbBiol")] = QStringLiteral("TRIPLE VIRAL");
            p.lote = QStringLiteral("L'01");
            return p;
        };
        const QStringList lugares{"1|PAIS = 'COLOMBIA'", "2|DPTO = 'ANTIOQUIA'", "3|MPIO = 'MEDELLIN'",
                                  "4|IPS = 'HOSPITAL GENERAL'", "5|INSTITUCION = 'SECRETARIA'"};
        const QStringList periodo = lugares + QStringList{"6|DESDE ='2014/03/01'", "7|HASTA ='2014/03/31'"};
        const QString ips = QStringLiteral("{tblKardeencabeinst.strCodPrestador} ='050010000001'");
        const QString fechas = QStringLiteral(" AND {tblKardMoviInst.strFechamov} >='2014/03/01' AND "
                                              "{tblKardMoviInst.strFechamov} <='2014/03/31'");
        const QString productoLote = QStringLiteral(" AND {tblKardeencabeinst.strCodProducto} ='B1' AND "
                                                    "{tblKardeencabeinst.strNroLote} ='L'01'");
        {
            PeticionReporte p = kardex(61);
            p.tipoKardex = 0;
            p.tipoInsu = 0;
            p.sector = QStringLiteral("O");
            p.concepto = 2;
            p.tipoMovto = QStringLiteral("10");
            p.nombres[QStringLiteral("cmbTipoMovto")] = QStringLiteral("SALIDA");
            QTest::newRow("61 detallado, todo elegido")
                << p << "\\rpKardex.rpt"
                << ips + fechas + " AND {tblKardeencabeinst.strTipoInsumo} ='B' AND {tblKardeencabeinst.strSector} ='O'" +
                       productoLote + " AND {tblTiposMovto.strConcepto} ='D' AND {tblKardMoviInst.strCodTipomovi} ='10'"
                << periodo + QStringList{"8|CONCEPTO = 'DISTRIBUIDAS'"};
        }
        {
            // after "&Limpiar filtros": no kind, sector or concept; product and lot still passed
            PeticionReporte p = kardex(61);
            p.tipoKardex = 1;
            QTest::newRow("61 totales, opciones limpias") << p << "\\rpKardex_totales.rpt" << ips + fechas + productoLote
                                                         << periodo;
        }
        {
            PeticionReporte p = kardex(61);
            p.biol.clear();
            p.nombres.remove(QStringLiteral("cmbBiol"));
            p.lote.clear();
            p.tipoInsu = 1;
            p.sector = QStringLiteral("P");
            p.concepto = 1;
            QTest::newRow("61 jeringas utilizadas")
                << p << "\\rpKardex.rpt"
                << ips + fechas + " AND {tblKardeencabeinst.strTipoInsumo} ='J' AND {tblKardeencabeinst.strSector} ='P'"
                       " AND {tblTiposMovto.strConcepto} ='A'"
                << periodo + QStringList{"8|CONCEPTO = 'APLICADAS'"};
        }
        {
            PeticionReporte p = kardex(62);
            p.sector = QStringLiteral("O");
            QTest::newRow("62 oficial")
                << p << "\\rpInventario_Insumos.rpt"
                << ips + " AND {tblKardeencabeinst.strSector} ='O' AND {tblKardeencabeinst.lngCantiActual} > 0" +
                       productoLote
                << lugares;
        }
        {
            PeticionReporte p = kardex(62);
            p.tipoInsu = 0;
            QTest::newRow("62 sin sector") << p << "\\rpInventario_Insumos.rpt"
                                           << ips + " AND {tblKardeencabeinst.strTipoInsumo} ='B'" + productoLote
                                           << lugares;
        }
        {
            PeticionReporte p = kardex(63);
            p.tipoInsu = 1;
            p.sector = QStringLiteral("P");
            QTest::newRow("63 ignora producto y lote")
                << p << "\\rpInsumosavencerse.rpt"
                << ips + " AND {tblKardeencabeinst.strTipoInsumo} ='J' AND {tblKardeencabeinst.strSector} ='P' AND "
                         "{tblKardeencabeinst.lngCantiActual} > 0"
                << lugares;
        }
        {
            PeticionReporte p = kardex(64);
            QTest::newRow("64 ignora producto y lote") << p << "\\rpInsumosVsMinimo.rpt" << ips << lugares;
        }
    }
    void ajustes()
    {
        QFETCH(PeticionReporte, p);
        QFETCH(QString, archivo);
        QFETCH(QString, seleccion);
        QFETCH(QStringList, formulas);
        fijarHoyReportes(QDate(2014, 3, 6));
        ControlReporte c;
        QVERIFY(ajustarReporte(p, c));
        QCOMPARE(c.archivo(), archivo);
        QCOMPARE(c.formulaSeleccion(), seleccion);
        QVERIFY(c.seleccion().valida());
        QMap<int, QString> esperadas;
        for (const QString& f : formulas) {
            const int i = f.indexOf(QLatin1Char('|'));
            esperadas.insert(f.left(i).toInt(), f.mid(i + 1));
        }
        QCOMPARE(c.formula(0), ControlReporte::formulaVersion());
        for (int slot = 1; slot < 25; ++slot)
            QCOMPARE(c.formula(slot), esperadas.value(slot));
    }

    // Report 19 run with a vaccinator, then without: the second run passes neither.
    void vacunadorNoQueda()
    {
        PeticionReporte p = base(19);
        p.ips = QStringLiteral("050010000001");
        p.vacunador = QStringLiteral("D'ANGELO");
        p.nombres[QStringLiteral("cmbVacunador")] = p.vacunador;
        ControlReporte c;
        QVERIFY(ajustarReporte(p, c));
        QCOMPARE(c.formula(18), QStringLiteral("lbl_VACUNADOR = 'D'ANGELO'"));
        QVERIFY(c.formulaSeleccion().endsWith(QStringLiteral(" AND {tblRips_Procedim.strNomVacunador} ='D'ANGELO'")));
        p.vacunador.clear();
        p.nombres.remove(QStringLiteral("cmbVacunador"));
        QVERIFY(ajustarReporte(p, c));
        QVERIFY(c.formula(18).isEmpty());
        QVERIFY(!c.formulaSeleccion().contains(QStringLiteral("strNomVacunador")));
    }
};

QTEST_MAIN(TstAjustesReportes)
#include "tst_ajustes_reportes.moc"
