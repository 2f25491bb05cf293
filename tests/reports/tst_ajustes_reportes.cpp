// The settings of each report on the report control: report file, selection
// formula text and the formulas by slot, as the report files expect them.
#include "AjustesReportes.h"
#include "LanzadorReportes.h"
#include "reportes/ControlReporte.h"

#include <QTest>

using namespace vk;

namespace {

// Builds the smallest request the rows start from: country, user, institution and the active-users
// choice. A row then sets just the filters it is about, so any further condition or caption in its
// expected text comes from those lines.
PeticionReporte base(int numero)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    // Codes and captions travel apart: `pais` gives the '057' of the selection text, while this
    // entry, keyed by the combo's name, gives the COLOMBIA of the caption formula. A row may set
    // one without the other to see which of them a report follows.
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA");
    // Despite the name, 0 stands for the active users: the 111 rows expect logUsrActivo =TRUE and
    // 'USUARIOS ACTIVOS' for it, and =FALSE and 'USUARIOS INACTIVOS' for 1.
    p.activos = 0;
    return p;
}

// Fills all four place codes but only three captions: cmbSubReg is left out on purpose of no row
// here, so rows that need the sub-region's name add it themselves. That gap is what makes report
// 81 stop its captions at the department and report 83 print SUBREG = ''.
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

// Each bound is an age followed by its unit, "1" for years and "2" for months, so 6, "2", 2, "1"
// reads from 6 months to 2 years. The default "A" for sex and pregnancy adds no condition, as the
// 114 row shows; "F" and "N" add strSexo ='F' and logEmbarazada = false. Arguments are read as
// Latin-1, so keep them plain.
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

// The classification result that the rows of reports 88 and 89 expect to see printed: 12 as
// TOTAL_MPIOS, 95 as VR_COB_UTIL and 45000 as TOTPOB. Changing a number here means changing the
// shared captions of those rows too.
const ResultadoRiesgos kRiesgos{true, true, 12, 95, 45000};

struct Esperado {
    QString archivo;
    QString seleccion;
    QMap<int, QString> formulas;  // slot → text, slot 0 apart; the others empty
};

}  // namespace

// Lets a whole request be a column of the data table, which QTest stores by meta-type. The macro
// has to stand outside any namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(vk::PeticionReporte)

class TstAjustesReportes : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once before the other tests. The result is held outside the request, so
    // without it rows 88 and 89 would have no figures to print.
    void initTestCase() { fijarResultadoRiesgos(kRiesgos); }

    // QTest calls this first and then runs ajustes() once per row. Each row keeps its own copy of
    // `p`, which is why several blocks go on changing the same request after newRow to make the
    // next row.
    void ajustes_data()
    {
        QTest::addColumn<PeticionReporte>("p");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("seleccion");
        // A slot that a row doesn't list must come out empty, except slot 0, which then must hold
        // the version formula. A formula such as "5|SUBREG = ''" is not an empty slot: its text is
        // set and has to be listed.
        QTest::addColumn<QStringList>("formulas");  // "slot|text"
        // The leading space belongs to the expected text. Selections are compared character by
        // character, so spacing differences such as `=TRUE` and `= TRUE` are part of what the rows
        // fix.
        const QString usr = QStringLiteral(" {tblUsuarios.strCodPais} = '057'");
        {
            // With a year and no month or day, the filter is on the birth date and compares its
            // first 4 characters, so 2012/03/15 matches '2012'.
            PeticionReporte p = base(111);
            p.anoIni = QStringLiteral("2012");
            QTest::newRow("111 año") << p << "\\rpUsuarios.rpt"
                                     << usr + " AND {tblUsuarios.logUsrActivo} =TRUE AND MID({tblUsuarios.dtmFecNac},1,4) = '2012'"
                                     << QStringList{"1|lbl_PAIS='COLOMBIA'", "13|lbl_Desde='NACIDOS EN 2012'",
                                                    "16|SUBTITULO='USUARIOS ACTIVOS'"};
        }
        {
            // Adding the month widens the comparison to 7 characters: 2012/03/15 gives '2012/03'
            // and matches, 2012/04/01 does not.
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
            // A day and a year without a month make no period: neither a birth nor an entry date
            // condition is expected, and slot 13 stays empty.
            PeticionReporte p = base(111);
            p.diaIni = QStringLiteral("01");
            p.anoIni = QStringLiteral("2012");
            QTest::newRow("111 sin período") << p << "\\rpUsuarios.rpt" << usr + " AND {tblUsuarios.logUsrActivo} =TRUE"
                                             << QStringList{"1|lbl_PAIS='COLOMBIA'", "16|SUBTITULO='USUARIOS ACTIVOS'"};
        }
        {
            // Two complete dates move the period from the birth date to the entry date, with
            // captions in slots 13 and 15. The sub-region's code reaches the selection although it
            // has no caption, so slot 3 stays empty.
            PeticionReporte p = base(112);
            lugar(p);
            p.zona = QStringLiteral("U");
            p.diaIni = QStringLiteral("01");
            p.mesIni = QStringLiteral("01");
            p.anoIni = QStringLiteral("2013");
            p.diaFin = QStringLiteral("31");
            p.mesFin = QStringLiteral("12");
            p.anoFin = QStringLiteral("2013");
            // Both bounds are in years, so the age test is a plain range, 15 to 49, with the unit
            // condition written once for each bound.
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
            // Each side of the OR tests the unit together with its own bound. A child of 8 months
            // passes by the first side and one of 1 year by the second, while 4 months and 3 years
            // fail both. A plain range would ask for >= 6 and <= 2 at once and match nobody.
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
            // The expected text holds neither 0 nor 11: for code 0000 the condition is on the unit
            // alone, '2' or '3', whatever the age value is.
            p.grupoEdad = grupo("0000", 0, "2", 11, "2");
            // Compared as a bare number here, = 3, while report 193 expects the same field quoted,
            // '3', against the history table.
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
            // The month is text in the request but goes unquoted into the selection. The country
            // condition is expected twice, once in the common opening and once in this report's
            // own part.
            p.mesesEmb = QStringLiteral("5");
            QTest::newRow("18 gestantes")
                << p << "\\rpEmbarazadas.rpt"
                << usr + " AND {tblUsuarios.logEmbarazada} =TRUE  AND {tblUsuarios.strSexo} = 'F' AND "
                         "{tblUsuarios.logUsrActivo} = TRUE AND {tblUsuarios.strCodPais} = '057' AND "
                         "{tblUsuarios.intMesesEmb} = 5"
                << QStringList{"1|lbl_PAIS='COLOMBIA'", "16|SUBTITULO='GESTANTES'"};
        }
        {
            // The place codes show up in the captions only; the selection is by institution,
            // period and application. The procedure date is text with the day first, so the
            // formula rebuilds it: 15/03/2014 becomes 2014/03/15, which sorts as a date and can be
            // compared with the bounds.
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
            // Type 1 asks for pending appointments: no fulfilment date, and an appointment date
            // from today on. The 2014/03/06 in the expected text is the day that ajustes() fixes,
            // not a field of the request.
            p.tipoU = 1;
            QTest::newRow("20 pendientes")
                << p << "\\rpCitas.rpt"
                << " {tblCitas.strCodPais} = '057' AND {tblCitas.strCodDepto} = '05' AND "
                   "{tblCitas.dtmFechaCumplida} = '' AND {tblCitas.dtmFechaCita} >='2014/03/06'"
                << QStringList{"2|PAIS = 'COLOMBIA'", "3|DEPTO = 'ANTIOQUIA'", "5|ZONA = 'URBANA Y RURAL'",
                               "15|TITULO = 'CITAS - PENDIENTES'", "16|ENTIDAD = 'SECRETARIA'"};
        }
        {
            // Only the event code reaches the report, through the selection. The conglomerate and
            // the name of the contraindication are set to check that they leave no trace in the
            // selection or the slots.
            PeticionReporte p = base(22);
            p.conglomerado = QStringLiteral("C1");
            p.evento = QStringLiteral("07");
            p.nombres[QStringLiteral("cmbContrain")] = QStringLiteral("FIEBRE");
            QTest::newRow("22 contraindicación")
                << p << "\\rpContra_USr.rpt" << usr + " AND {tblContrainPreca.strCodEvento } ='07'"
                << QStringList{"1|lbl_PAIS='COLOMBIA'"};
        }
        {
            // The selection is by the user's name, taken from `usuario`, and the place does not
            // enter it. The captions go down from country to region and stop at the first gap, so
            // the department is not shown.
            PeticionReporte p = base(12);
            p.depto = QStringLiteral("05");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
            QTest::newRow("12 sin región") << p << "\\rpCobertura_Detalle.rpt" << " {rpt_Coberturas.strGUI} ='ANA'"
                                          << QStringList{"2|INSTITUCION = 'SECRETARIA'", "3|PAIS = 'COLOMBIA'"};
        }
        // the kardex reports: places always captioned, no cascade
        auto kardex = [](int n) {
            // Sets every filter that the kardex reports share; each row then adds options or
            // clears fields. Insumo kind, sector and concept stay at the request's defaults, which
            // must add no condition.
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
            // The apostrophe is there to check that the lot reaches the selection unchanged
            // between its quotes, as ='L'01'.
            p.lote = QStringLiteral("L'01");
            return p;
        };
        // Used whole by reports 62, 63 and 64. MPIO is expected even though the sub-region has no
        // name.
        const QStringList lugares{"1|PAIS = 'COLOMBIA'", "2|DPTO = 'ANTIOQUIA'", "3|MPIO = 'MEDELLIN'",
                                  "4|IPS = 'HOSPITAL GENERAL'", "5|INSTITUCION = 'SECRETARIA'"};
        // Only report 61 prints the period and filters by it. Reports 62 to 64 get the same dates
        // from kardex() and must ignore them.
        const QStringList periodo = lugares + QStringList{"6|DESDE ='2014/03/01'", "7|HASTA ='2014/03/31'"};
        // Comes first in the kardex selections, so it has no leading space or AND. The other
        // pieces begin with " AND " and can be added in the order each report writes them.
        const QString ips = QStringLiteral("{tblKardeencabeinst.strCodPrestador} ='050010000001'");
        const QString fechas = QStringLiteral(" AND {tblKardMoviInst.strFechamov} >='2014/03/01' AND "
                                              "{tblKardMoviInst.strFechamov} <='2014/03/31'");
        // Passed by reports 61 and 62 and dropped by 63 and 64, though kardex() sets both fields
        // for all of them.
        const QString productoLote = QStringLiteral(" AND {tblKardeencabeinst.strCodProducto} ='B1' AND "
                                                    "{tblKardeencabeinst.strNroLote} ='L'01'");
        {
            // Shows the codes behind the options: insumo kind 0 becomes 'B', and concept 2 becomes
            // 'D' with the caption DISTRIBUIDAS. The movement type filters by its code '10', but
            // its name SALIDA goes to no slot.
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
            // Selects the totals file; 0 selects the detailed one.
            p.tipoKardex = 1;
            QTest::newRow("61 totales, opciones limpias") << p << "\\rpKardex_totales.rpt" << ips + fechas + productoLote
                                                         << periodo;
        }
        {
            // The counterpart values: insumo kind 1 becomes 'J' and concept 1 becomes 'A' with the
            // caption APLICADAS. `tipoKardex` is left unset here and the detailed file is still
            // expected.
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
            // The condition on a quantity above 0 sits between the sector and the product, and its
            // place matters because the text is compared exactly.
            PeticionReporte p = kardex(62);
            p.sector = QStringLiteral("O");
            QTest::newRow("62 oficial")
                << p << "\\rpInventario_Insumos.rpt"
                << ips + " AND {tblKardeencabeinst.strSector} ='O' AND {tblKardeencabeinst.lngCantiActual} > 0" +
                       productoLote
                << lugares;
        }
        {
            // Without a sector, the quantity condition is not expected either; compare the rows
            // with sector 'O' or 'P', which carry both.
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
            // The barest of the kardex selections: the institution alone, with dates, product and
            // lot all dropped.
            PeticionReporte p = kardex(64);
            QTest::newRow("64 ignora producto y lote") << p << "\\rpInsumosVsMinimo.rpt" << ips << lugares;
        }

        // ------------------------------------------------ programme, risk, series
        auto resumen = [](PeticionReporte& p) {
            // The month range and year used by the programme and risk reports. They reach the
            // captions as given, so the leading zero of "03" has to survive, quoted in report 84
            // (='03') and bare in report 88 (=03).
            p.mesRes = QStringLiteral("03");
            p.mesResHasta = QStringLiteral("11");
            p.anoRes = QStringLiteral("2013");
        };
        {
            // Report 81 passes no selection, so the filters show in the captions alone. The
            // municipality has a name but slot 7 stays empty, because the chain of places stops at
            // the sub-region, which has none.
            PeticionReporte p = base(81);
            lugar(p);
            resumen(p);
            p.formaEvalua = 0;
            p.tipoUsr = QStringLiteral("2");
            p.nombres[QStringLiteral("cmbRegimen")] = QStringLiteral("SUBSIDIADO");
            QTest::newRow("81 consolidado, régimen sin administradora")
                << p << "\\rpCoberturas_Prog.rpt" << QString()
                << QStringList{"2|INSTITUCION = 'SECRETARIA'", "3|PAIS = 'COLOMBIA'", "4|REGION = 'ANDINA'",
                               "5|DPTO = 'ANTIOQUIA'", "8|REGIMEN = 'SUBSIDIADO'", "10|Mes_Ini = '03'",
                               "11|Mes_Fin = '11'", "12|AÑO = '2013'"};
            // Form 4 switches to the detailed file and adds slots 13 to 16. With the sub-region
            // named, the municipality appears as well, and the application caption joins two
            // names: DOSIS and 1 give 'DOSIS 1'.
            p.formaEvalua = 4;
            p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("VALLE DE ABURRA");
            p.nombres[QStringLiteral("cmbEPS")] = QStringLiteral("SALUD TOTAL");
            p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("TRIPLE VIRAL");
            p.nombres[QStringLiteral("cmbGrupoEdad_Ter")] = QStringLiteral("MENORES DE UN AÑO");
            p.nombres[QStringLiteral("cmbTipoAplic")] = QStringLiteral("DOSIS");
            p.nombres[QStringLiteral("cmbNumAplic")] = QStringLiteral("1");
            QTest::newRow("81 municipios por departamento")
                << p << "\\rpCoberturas_Prog_det.rpt" << QString()
                << QStringList{"2|INSTITUCION = 'SECRETARIA'", "3|PAIS = 'COLOMBIA'", "4|REGION = 'ANDINA'",
                               "5|DPTO = 'ANTIOQUIA'", "6|SUBREG = 'VALLE DE ABURRA'", "7|MPIO = 'MEDELLIN'",
                               "8|REGIMEN = 'SUBSIDIADO'", "9|ADMIN = 'SALUD TOTAL'", "10|Mes_Ini = '03'",
                               "11|Mes_Fin = '11'", "12|AÑO = '2013'", "13|VACUNA ='TRIPLE VIRAL'",
                               "14|GRUPOEDAD ='MENORES DE UN AÑO'", "15|APLICACION ='DOSIS 1'",
                               "16|TIPO_DETALLE ='MUNICIPIOS POR DEPARTAMENTO'"};
        }
        {
            // Two chains broken at their first link: the department has no region above it and the
            // administrator has no regimen, so slots 5 and 9 stay empty even though both names are
            // given.
            PeticionReporte p = base(81);
            resumen(p);
            p.formaEvalua = 0;
            p.depto = QStringLiteral("05");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
            p.nombres[QStringLiteral("cmbEPS")] = QStringLiteral("SALUD TOTAL");
            QTest::newRow("81 departamento sin región, administradora sin régimen")
                << p << "\\rpCoberturas_Prog.rpt" << QString()
                << QStringList{"2|INSTITUCION = 'SECRETARIA'", "3|PAIS = 'COLOMBIA'", "10|Mes_Ini = '03'",
                               "11|Mes_Fin = '11'", "12|AÑO = '2013'"};
        }
        {
            // Here the captions don't depend on one another: the missing sub-region prints as
            // SUBREG = '' and the municipality after it is still shown, unlike in report 81.
            PeticionReporte p = base(83);
            lugar(p);
            resumen(p);
            p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("HOSPITAL GENERAL");
            QTest::newRow("83 departamento sin subregión")
                << p << "\\rpContinuidad.rpt" << QString()
                << QStringList{"2|PAIS = 'COLOMBIA'", "3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'", "5|SUBREG = ''",
                               "6|MPIO = 'MEDELLIN'", "7|IPS = 'HOSPITAL GENERAL'", "8|MES_INI ='03'",
                               "9|MES_FIN ='11'", "10|AÑO ='2013'", "11|INSTITUCION = 'SECRETARIA'"};
        }
        {
            PeticionReporte p = base(84);
            resumen(p);
            p.depto = QStringLiteral("05");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
            // Sector 'O' gives the caption OFICIALES; the next row clears it and expects
            // 'OFICIALES Y NO OFICIALES'. The department is again left out for want of a region.
            p.sector = QStringLiteral("O");
            QTest::newRow("84 textos entre comillas, departamento sin región")
                << p << "\\rpManejo_insumos.rpt" << QString()
                << QStringList{"2|PAIS = 'COLOMBIA'", "8|MES_INI ='03'", "9|MES_FIN ='11'", "10|AÑO ='2013'",
                               "11|TIPO_INSUMOS = 'OFICIALES'", "12|INSTITUCION = 'SECRETARIA'"};
            lugar(p);
            p.sector.clear();
            p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("VALLE DE ABURRA");
            p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("HOSPITAL GENERAL");
            QTest::newRow("84 lugar e institución")
                << p << "\\rpManejo_insumos.rpt" << QString()
                << QStringList{"2|PAIS = 'COLOMBIA'", "3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'",
                               "5|SUBREG = 'VALLE DE ABURRA'", "6|MPIO = 'MEDELLIN'", "7|IPS = 'HOSPITAL GENERAL'",
                               "8|MES_INI ='03'", "9|MES_FIN ='11'", "10|AÑO ='2013'",
                               "11|TIPO_INSUMOS = 'OFICIALES Y NO OFICIALES'", "12|INSTITUCION = 'SECRETARIA'"};
        }
        {
            PeticionReporte p = base(88);
            lugar(p);
            resumen(p);
            p.cob = 2;  // shown as "Bajo Riesgo"
            p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("TRIPLE VIRAL");
            p.nombres[QStringLiteral("cmbGEdadProg")] = QStringLiteral("1 AÑO");
            // Captions common to reports 88 and 89. Slots 10, 13 and 14 come from the
            // classification result set in initTestCase(), not from the request; only slots 9 and
            // 11 tell the two reports apart.
            const QStringList comunes{"1|INSTITUCION = 'SECRETARIA'", "2|PAIS = 'COLOMBIA'", "3|REGION = 'ANDINA'",
                                      "4|DPTO = 'ANTIOQUIA'", "6|MES_INI =03", "7|MES_FIN =11", "8|AÑO ='2013'",
                                      "10|TOTAL_MPIOS = 12", "12|GRUPOEDAD = '1 AÑO'", "13|VR_COB_UTIL = 95",
                                      "14|TOTPOB = 45000"};
            QTest::newRow("88 bajo riesgo") << p << "\\rpEvalua_Riesgos_detalle.rpt" << QString()
                                            << comunes + QStringList{"9|NOM_COBERTURA = 'BAJO RIESGO'",
                                                                     "11|VACUNA = 'TRIPLE VIRAL'"};
            // Report 89 reads its level from `cobRes`, where 2 means ALTO RIESGO, while 2 in `cob`
            // means BAJO RIESGO for report 88. The lists are numbered differently, so an index
            // can't be carried from one to the other. The vaccine's name is still in the request,
            // but slot 11 must now be empty.
            p.numero = 89;
            p.cob = -1;
            p.cobRes = 2;
            QTest::newRow("89 alto riesgo") << p << "\\rpEvalua_Riesgos_resumen.rpt" << QString()
                                            << comunes + QStringList{"9|NOM_COBERTURA = 'ALTO RIESGO'"};
        }
        {
            // The years are compared as text, which orders them rightly since all have four
            // digits. The municipality set by lugar() appears in neither the selection nor the
            // captions.
            PeticionReporte p = base(91);
            lugar(p);
            p.anoRes = QStringLiteral("2010");
            p.anoResHasta = QStringLiteral("2013");
            p.vacuna = QStringLiteral("V1");
            p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("TRIPLE VIRAL");
            const QString cp = QStringLiteral("{tblCoberturas_Prog.");
            const QString inicio = cp + "strAño} >= '2010' AND " + cp + "strAño} <= '2013' AND " + cp +
                                   "strCodVacuna} = 'V1' AND " + cp + "strCodPais} = '057' AND ";
            QTest::newRow("91 región y departamento")
                << p << "\\rpseriescrono.rpt"
                << inicio + cp + "strCodRegion} = '01' AND " + cp + "strCodDepto} = '05' AND " + cp +
                       "logAutomatico} = FALSE"
                << QStringList{"1|PAIS = 'COLOMBIA'", "2|REGION = 'ANDINA'", "3|DPTO = 'ANTIOQUIA'",
                               "6|lbl_VACUNA = 'TRIPLE VIRAL'", "7|INSTITUCION = 'SECRETARIA'"};
            // Only the name goes; the region's code stays '01'. Both the region and department
            // conditions must vanish, so this report builds its place filter from the names
            // chosen, unlike report 193, which filters by a region that has a code and no name.
            p.nombres.remove(QStringLiteral("cmbRegiones"));
            QTest::newRow("91 departamento sin región")
                << p << "\\rpseriescrono.rpt" << inicio + cp + "logAutomatico} = FALSE"
                << QStringList{"1|PAIS = 'COLOMBIA'", "6|lbl_VACUNA = 'TRIPLE VIRAL'", "7|INSTITUCION = 'SECRETARIA'"};
        }
        {
            // The form picks the file: 1 for the departments' version, 2 for the municipalities'.
            // The selection is by user in both, and the institution in slot 13 is the only
            // caption.
            PeticionReporte p = base(121);
            p.forma = 1;
            QTest::newRow("121 municipios por departamento")
                << p << "\\rpCobertura_DetallexDet_Depto.rpt" << " {rpt_CoberturasDetXDet.strGUI} ='ANA'"
                << QStringList{"13|INSTITUCION = 'SECRETARIA'"};
            p.forma = 2;
            QTest::newRow("121 localidades por municipio")
                << p << "\\rpCobertura_DetallexDet_Mpio.rpt" << " {rpt_CoberturasDetXDet.strGUI} ='ANA'"
                << QStringList{"13|INSTITUCION = 'SECRETARIA'"};
        }
        {
            PeticionReporte p = base(193);
            p.region = QStringLiteral("01");
            p.mpio = QStringLiteral("001");  // no department: the chain stops at the region
            p.diaIni = QStringLiteral("01");
            p.mesIni = QStringLiteral("01");
            p.anoIni = QStringLiteral("2014");
            p.diaFin = QStringLiteral("31");
            p.mesFin = QStringLiteral("12");
            p.anoFin = QStringLiteral("2014");
            p.tipoInsumo = QStringLiteral("B1");
            p.nombres[QStringLiteral("cmbBiol")] = QStringLiteral("TRIPLE VIRAL");
            p.ips2 = QStringLiteral("050010000001");
            p.nombres[QStringLiteral("cmbIPS2")] = QStringLiteral("HOSPITAL GENERAL");
            // Lot and vaccinator have no code set in this row: the text chosen in the combo goes
            // into both the selection and the caption, apostrophe included.
            p.nombres[QStringLiteral("cmbLotes")] = QStringLiteral("L'1");
            p.nombres[QStringLiteral("cmbVacunador")] = QStringLiteral("JUAN D'ARCO");
            const QString h = QStringLiteral("{tblHistoria_Vac.");
            // Within this block `periodo` is a piece of selection text, hiding the list of kardex
            // captions declared above under the same name. Both rows use it, but at different
            // points of the selection.
            const QString periodo = " AND " + h + "strFechaVacuna} >= '2014/01/01' AND " + h +
                                    "strFechaVacuna} <= '2014/12/31' AND " + h + "strCodBiol} ='B1'";
            QTest::newRow("193 institución en el espacio 0, versión en el 15")
                << p << "\\rpVacunadosXBiol.rpt"
                << " {tblUsuarios.strCodPais} = '057' AND {tblUsuarios.strCodRegion} = '01' AND "
                   "{tblUsuarios.logUsrActivo} = TRUE" + periodo + " And " + h +
                       "strCodprestador} ='050010000001'  And " + h + "strCodLote} ='L'1' AND " + h +
                       "strNomVacunador} = 'JUAN D'ARCO'"
                << QStringList{"0|INSTITUCION='SECRETARIA'",
                               "1|PAIS = 'COLOMBIA'",
                               "2|DEPTO = ''",
                               "3|MPIO = ''",
                               "4|LOCALI = ''",
                               "5|AREA = ''",
                               "6|REGIMEN = ''",
                               "7|ADMIN = ''",
                               "8|CONGLOMERADO = ''",
                               "9|VACUNADOSPOR = 'HISTORIA Y APLICACION'",
                               "10|BIOLOGICO = 'TRIPLE VIRAL'",
                               "11|LOTE ='L'1'",
                               "12|VACUNADOR = 'JUAN D'ARCO'",
                               "13|IPS = 'HOSPITAL GENERAL'",
                               "14|PERIODO = 'Desde: 2014/01/01 Hasta: 2014/12/31'",
                               "15|" + ControlReporte::formulaVersion()};
            // Now the department is set, so the municipality's condition appears too. The
            // sub-region's code is also filled by lugar() but is not expected in this report's
            // selection.
            lugar(p);
            // `ips2` keeps its code, yet the institution condition must go along with its caption:
            // this filter depends on the name being present.
            p.nombres.remove(QStringLiteral("cmbIPS2"));
            p.nombres.remove(QStringLiteral("cmbLotes"));
            p.nombres.remove(QStringLiteral("cmbVacunador"));
            p.zona = QStringLiteral("U");
            // Regimen, administrator and conglomerate get codes without names, so they filter the
            // selection while slots 6 to 8 print empty quotes.
            p.tipoUsr = QStringLiteral("2");
            p.admin = QStringLiteral("EPS001");
            p.conglomerado = QStringLiteral("C1");
            p.etnia = 3;
            p.grupoPob = 9;
            // With 0 the report is limited to logAplic = FALSE and captioned HISTORIA. Left unset,
            // as in the row before, it adds no condition and reads HISTORIA Y APLICACION.
            p.vacunadosPor = 0;
            // Slots 16 and 17 are filled only when an ethnic group and a population group are
            // chosen; the previous row expects them empty, not with empty quotes like slots 2 to
            // 8.
            p.nombres[QStringLiteral("cmbEtnia")] = QStringLiteral("INDIGENA");
            p.nombres[QStringLiteral("cmbGrupoPob")] = QStringLiteral("DESPLAZADOS");
            QTest::newRow("193 historia, lugar, etnia y grupo")
                << p << "\\rpVacunadosXBiol.rpt"
                << " {tblUsuarios.strCodPais} = '057' AND {tblUsuarios.strCodRegion} = '01' AND "
                   "{tblUsuarios.strCodDepto} = '05' AND {tblUsuarios.strCodMpio} = '001' AND "
                   "{tblUsuarios.logUsrActivo} = TRUE AND {tblUsuarios.strZona} = 'U' AND " +
                       h + "strCodTipoUsr} = '2' AND " + h + "strCodadmin} = 'EPS001' AND "
                       "{tblUsuarios.strCodConglomerado} = 'C1' AND " + h + "strCodEtnia} = '3' AND " + h +
                       "strCodGrupoPob} = '9' And " + h + "logAplic} = FALSE" + periodo
                << QStringList{"0|INSTITUCION='SECRETARIA'",
                               "1|PAIS = 'COLOMBIA'",
                               "2|DEPTO = 'ANTIOQUIA'",
                               "3|MPIO = 'MEDELLIN'",
                               "4|LOCALI = ''",
                               "5|AREA = ''",
                               "6|REGIMEN = ''",
                               "7|ADMIN = ''",
                               "8|CONGLOMERADO = ''",
                               "9|VACUNADOSPOR = 'HISTORIA'",
                               "10|BIOLOGICO = 'TRIPLE VIRAL'",
                               "11|LOTE =''",
                               "12|VACUNADOR = ''",
                               "13|IPS = ''",
                               "14|PERIODO = 'Desde: 2014/01/01 Hasta: 2014/12/31'",
                               "15|" + ControlReporte::formulaVersion(),
                               "16|ETNIA = 'INDIGENA'",
                               "17|GRUPOPOB = 'DESPLAZADOS'"};
        }
    }
    // Runs one row: applies the request to a new control, then compares the file, the selection
    // text and the formula slots with the row's columns.
    void ajustes()
    {
        QFETCH(PeticionReporte, p);
        QFETCH(QString, archivo);
        QFETCH(QString, seleccion);
        QFETCH(QStringList, formulas);
        // Has to come before ajustarReporte, because the pending appointments of report 20 are
        // filtered from today's date. With the real date that row would fail on any other day.
        fijarHoyReportes(QDate(2014, 3, 6));
        ControlReporte c;
        QVERIFY(ajustarReporte(p, c));
        QCOMPARE(c.archivo(), archivo);
        QCOMPARE(c.formulaSeleccion(), seleccion);
        // Checked besides the text, and also for rows that expect no selection at all, such as
        // those of report 81.
        QVERIFY(c.seleccion().valida());
        QMap<int, QString> esperadas;
        for (const QString& f : formulas) {
            // Splits at the first bar: "13|lbl_Desde='...'" gives i = 2, slot 13 and the text from
            // position 3. A later bar would stay in the text.
            const int i = f.indexOf(QLatin1Char('|'));
            esperadas.insert(f.left(i).toInt(), f.mid(i + 1));
        }
        // Slot 0 holds the version formula unless the row lists a "0|" entry. The 193 rows do,
        // with the institution there and the version moved to slot 15.
        QCOMPARE(c.formula(0), esperadas.value(0, ControlReporte::formulaVersion()));
        // Goes through unlisted slots too, where value() gives an empty string, so a formula set
        // by mistake fails the row. Slots from 25 up are not looked at; raise the bound if a
        // report comes to use them.
        for (int slot = 1; slot < 25; ++slot)
            QCOMPARE(c.formula(slot), esperadas.value(slot));
    }

    // The risk reports print what the last classification found; without ranges
    // or programmed population they end with their message and no report file.
    void riesgosSinHallazgo()
    {
        PeticionReporte p = base(89);
        p.cobRes = 0;
        ControlReporte c;
        // With the second flag false the call still succeeds but leaves the report file empty,
        // which is how a caller learns there is nothing to print. imprimirReporte answers "sin
        // archivo" in that case. The count of 3 must not bring any caption into slot 9.
        fijarResultadoRiesgos({true, false, 3, 0, 0});
        QVERIFY(ajustarReporte(p, c));
        QVERIFY(c.archivo().isEmpty());
        QVERIFY(c.formula(9).isEmpty());
        // Both flags are true and every figure is zero: the report does go ahead, and the zeros
        // print as numbers instead of leaving their slots blank. Level 0 of `cobRes` reads UTILES.
        fijarResultadoRiesgos({true, true, 0, 0, 0});
        QVERIFY(ajustarReporte(p, c));
        QCOMPARE(c.formula(9), QStringLiteral("NOM_COBERTURA = 'UTILES'"));
        QCOMPARE(c.formula(10), QStringLiteral("TOTAL_MPIOS = 0"));
        QCOMPARE(c.formula(13), QStringLiteral("VR_COB_UTIL = 0"));
        QCOMPARE(c.formula(14), QStringLiteral("TOTPOB = 0"));
        // The result outlives this test, so the common figures are put back for whatever runs
        // next.
        fijarResultadoRiesgos(kRiesgos);
    }

    // Report 19 run with a vaccinator, then without: the second run passes neither.
    void vacunadorNoQueda()
    {
        PeticionReporte p = base(19);
        p.ips = QStringLiteral("050010000001");
        p.vacunador = QStringLiteral("D'ANGELO");
        p.nombres[QStringLiteral("cmbVacunador")] = p.vacunador;
        // One control serves both runs on purpose. With a new one for the second run, slot 18
        // would be empty anyway and the test would prove nothing.
        ControlReporte c;
        QVERIFY(ajustarReporte(p, c));
        QCOMPARE(c.formula(18), QStringLiteral("lbl_VACUNADOR = 'D'ANGELO'"));
        QVERIFY(c.formulaSeleccion().endsWith(QStringLiteral(" AND {tblRips_Procedim.strNomVacunador} ='D'ANGELO'")));
        // The filter value and its caption are separate entries, so both are removed. The second
        // call must then clear slot 18 and rebuild the selection itself, since nothing resets the
        // control between the calls.
        p.vacunador.clear();
        p.nombres.remove(QStringLiteral("cmbVacunador"));
        QVERIFY(ajustarReporte(p, c));
        QVERIFY(c.formula(18).isEmpty());
        QVERIFY(!c.formulaSeleccion().contains(QStringLiteral("strNomVacunador")));
    }
};

// Supplies main() and runs the private slots in the order they are declared. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TstAjustesReportes)
#include "tst_ajustes_reportes.moc"
