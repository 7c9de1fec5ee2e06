object DtmNmRTiCo: TDtmNmRTiCo
  Height = 600
  Width = 800
  object QryNmFuente: SClientDataSet
    ProviderName = 'DtsPNmFuente'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_empl > 0'
    Filtered = True
    SQL.Strings = (
      'SELECT A.COD_EMPR, A.COD_EMPL, A.NRO_CONT, A.TIP_SALA,'
      '       A.COD_TNOM, A.COD_CENP, A.COD_CONC, A.COD_ACUM,'
      '       A.NUM_CUOT, A.TIP_NOMI, A.PER_ACUM, A.MES_ACUM,'
      '       A.NUM_DIAS, A.FEC_ACUM,A.FEC_INIC, A.FEC_FINA,'
      '       A.CAN_ACUM, A.VAL_ACUM, A.VAL_TOTA, A.NUM_DIAR,'
      '       A.VAL_REAL, A.COD_ARBO, A.IDE_ARBO, A.COD_CCOS,'
      '       A.COD_NIV1, A.COD_NIV2, A.COD_NIV3, A.COD_NIV4,'
      '       A.COD_NIV5, A.COD_NIV6, A.COD_NIV7, B.COD_GRUC,'
      '       A.ACT_USUA, A.ACT_HORA, A.ACT_ESTA'
      ' FROM NM_ACUMU A, NM_AGRUC B'
      ' WHERE A.COD_CONC = B.COD_CONC'
      '  AND A.COD_EMPR = B.COD_EMPR')
    Company = 0
    SAuditFields = False
    object QryNmFuenteCOD_EMPR: TSmallintField
      DisplayLabel = 'C'#243'digo. Empresa'
      FieldName = 'COD_EMPR'
    end
    object QryNmFuenteCOD_EMPL: TFloatField
      DisplayLabel = 'Identificaci'#243'n'
      FieldName = 'COD_EMPL'
    end
    object QryNmFuenteNRO_CONT: TStringField
      DisplayLabel = 'Nro. Contrato'
      FieldName = 'NRO_CONT'
      Size = 12
    end
    object QryNmFuenteTIP_SALA: TStringField
      DisplayLabel = 'Tipo de Salario'
      FieldName = 'TIP_SALA'
      Size = 1
    end
    object QryNmFuenteCOD_TNOM: TSmallintField
      DisplayLabel = 'Clase de N'#243'mina'
      FieldName = 'COD_TNOM'
    end
    object QryNmFuenteCOD_CENP: TSmallintField
      DisplayLabel = 'Centro Pago'
      FieldName = 'COD_CENP'
    end
    object QryNmFuenteCOD_CONC: TSmallintField
      DisplayLabel = 'Concepto'
      FieldName = 'COD_CONC'
    end
    object QryNmFuenteCOD_ACUM: TSmallintField
      DisplayLabel = 'Concepto que Acumula'
      FieldName = 'COD_ACUM'
    end
    object QryNmFuenteNUM_CUOT: TSmallintField
      DisplayLabel = 'Nro. Cuota'
      FieldName = 'NUM_CUOT'
    end
    object QryNmFuenteTIP_NOMI: TStringField
      DisplayLabel = 'Tipo de N'#243'mina'
      FieldName = 'TIP_NOMI'
      Size = 1
    end
    object QryNmFuentePER_ACUM: TSmallintField
      DisplayLabel = 'Periodo Acumula.'
      FieldName = 'PER_ACUM'
    end
    object QryNmFuenteMES_ACUM: TSmallintField
      DisplayLabel = 'Mes Acumulado'
      FieldName = 'MES_ACUM'
    end
    object QryNmFuenteNUM_DIAS: TFloatField
      DisplayLabel = 'Nro. Dias'
      FieldName = 'NUM_DIAS'
    end
    object QryNmFuenteFEC_ACUM: TDateTimeField
      DisplayLabel = 'Fecha Acumulado'
      FieldName = 'FEC_ACUM'
    end
    object QryNmFuenteFEC_INIC: TDateTimeField
      DisplayLabel = 'Fecha Inicial'
      FieldName = 'FEC_INIC'
    end
    object QryNmFuenteFEC_FINA: TDateTimeField
      DisplayLabel = 'Fecha Final'
      FieldName = 'FEC_FINA'
    end
    object QryNmFuenteCAN_ACUM: TFloatField
      DisplayLabel = 'Cantidad'
      FieldName = 'CAN_ACUM'
    end
    object QryNmFuenteVAL_ACUM: TFloatField
      DisplayLabel = 'Valor'
      FieldName = 'VAL_ACUM'
    end
    object QryNmFuenteVAL_TOTA: TFloatField
      DisplayLabel = 'Valor Total'
      FieldName = 'VAL_TOTA'
    end
    object QryNmFuenteNUM_DIAR: TFloatField
      DisplayLabel = 'Dias Reales'
      FieldName = 'NUM_DIAR'
    end
    object QryNmFuenteVAL_REAL: TFloatField
      DisplayLabel = 'Valor Real'
      FieldName = 'VAL_REAL'
    end
    object QryNmFuenteCOD_ARBO: TSmallintField
      DisplayLabel = 'Arbol'
      FieldName = 'COD_ARBO'
    end
    object QryNmFuenteIDE_ARBO: TStringField
      DisplayLabel = 'Identificador'
      FieldName = 'IDE_ARBO'
      Size = 2
    end
    object QryNmFuenteCOD_CCOS: TSmallintField
      DisplayLabel = 'Centro de Costo'
      FieldName = 'COD_CCOS'
    end
    object QryNmFuenteCOD_NIV1: TIntegerField
      DisplayLabel = 'Nivel 1'
      FieldName = 'COD_NIV1'
    end
    object QryNmFuenteCOD_NIV2: TIntegerField
      DisplayLabel = 'Nivel 2'
      FieldName = 'COD_NIV2'
    end
    object QryNmFuenteCOD_NIV3: TIntegerField
      DisplayLabel = 'Nivel 3'
      FieldName = 'COD_NIV3'
    end
    object QryNmFuenteCOD_NIV4: TIntegerField
      DisplayLabel = 'Nivel 4'
      FieldName = 'COD_NIV4'
    end
    object QryNmFuenteCOD_NIV5: TIntegerField
      DisplayLabel = 'Nivel 5'
      FieldName = 'COD_NIV5'
    end
    object QryNmFuenteCOD_NIV6: TIntegerField
      DisplayLabel = 'Nivel 6'
      FieldName = 'COD_NIV6'
    end
    object QryNmFuenteCOD_NIV7: TIntegerField
      DisplayLabel = 'Nivel 7'
      FieldName = 'COD_NIV7'
    end
    object QryNmFuenteCOD_GRUC: TSmallintField
      DisplayLabel = 'Grupo Conceptos'
      FieldName = 'COD_GRUC'
    end
    object QryNmFuenteACT_USUA: TStringField
      DisplayLabel = 'Usuario'
      FieldName = 'ACT_USUA'
      Size = 8
    end
    object QryNmFuenteACT_HORA: TDateTimeField
      DisplayLabel = 'Fecha'
      FieldName = 'ACT_HORA'
    end
    object QryNmFuenteACT_ESTA: TStringField
      DisplayLabel = 'Operaci'#243'n'
      FieldName = 'ACT_ESTA'
      Size = 1
    end
  end
  object QryGrupoConc: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'CODEMPR'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPGrupoConc'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'COD_EMPR > 0'
    SQL.Strings = (
      'SELECT *'
      'FROM NM_GRUCO'
      'WHERE COD_EMPR = :CODEMPR')
    Company = 0
    SAuditFields = False
    object QryGrupoConccod_empr: TSmallintField
      FieldName = 'cod_empr'
    end
    object QryGrupoConccod_gruc: TSmallintField
      FieldName = 'cod_gruc'
    end
    object QryGrupoConcnom_gruc: TStringField
      FieldName = 'nom_gruc'
      Size = 40
    end
    object QryGrupoConccod_tgru: TSmallintField
      FieldName = 'cod_tgru'
    end
    object QryGrupoConcact_usua: TStringField
      FieldName = 'act_usua'
      Size = 8
    end
    object QryGrupoConcact_hora: TDateTimeField
      FieldName = 'act_hora'
    end
    object QryGrupoConcact_esta: TStringField
      FieldName = 'act_esta'
      Size = 1
    end
  end
  object QryCapturar: SClientDataSet
    ProviderName = 'DtsPCapturar'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_empr > 0'
    SQL.Strings = (
      'SELECT cod_empr, fec_inic, fec_fina, tip_cont'
      'FROM NM_PRORR'
      'WHERE cod_empr < 0')
    Company = 0
    SAuditFields = False
    object QryCapturarcod_empr: TSmallintField
      DisplayLabel = 'Cod. Grupo Conc.'
      FieldName = 'cod_empr'
    end
    object QryCapturarfec_inic: TDateTimeField
      DisplayLabel = 'Desde'
      FieldName = 'fec_inic'
      OnValidate = QryCapturarfec_inicValidate
    end
    object QryCapturarfec_fina: TDateTimeField
      DisplayLabel = 'Hasta'
      FieldName = 'fec_fina'
      OnValidate = QryCapturarfec_finaValidate
    end
    object QryCapturartip_cont: TStringField
      FieldName = 'tip_cont'
      Size = 1
    end
    object QryCapturarDtfNmbGrupo: TStringField
      DisplayLabel = 'Nombre'
      FieldKind = fkLookup
      FieldName = 'DtfNmbGrupo'
      LookupDataSet = QryGrupoConc
      LookupKeyFields = 'cod_gruc'
      LookupResultField = 'nom_gruc'
      KeyFields = 'cod_empr'
      Lookup = True
      Size = 40
    end
  end
  object QryAgrupado: SClientDataSet
    ProviderName = 'DtsPAgrupado'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_empl > 0'
    Company = 0
    SAuditFields = False
    AfterScroll = QryAgrupadoAfterScroll
    object QryAgrupadoCOD_EMPL: TFloatField
      FieldName = 'COD_EMPL'
    end
    object QryAgrupadoCOD_GRUC: TSmallintField
      FieldName = 'COD_GRUC'
    end
    object QryAgrupadoCOD_TGRU: TSmallintField
      FieldName = 'COD_TGRU'
    end
    object QryAgrupadoTIP_CONC: TStringField
      FieldName = 'TIP_CONC'
      Size = 1
    end
    object QryAgrupadoTOT_VALO: TFloatField
      FieldName = 'TOT_VALO'
    end
    object QryAgrupadoTOT_CANT: TFloatField
      FieldName = 'TOT_CANT'
    end
    object QryAgrupadoCOD_CCOS: TSmallintField
      FieldName = 'COD_CCOS'
    end
    object QryAgrupadoDtfNmbCcost: TStringField
      FieldKind = fkLookup
      FieldName = 'DtfNmbCcost'
      LookupDataSet = QryGnCcost
      LookupKeyFields = 'COD_CCOS'
      LookupResultField = 'NOM_CCOS'
      KeyFields = 'COD_CCOS'
      Lookup = True
      Size = 40
    end
  end
  object QryCodGrupos: SClientDataSet
    ProviderName = 'DtsPCodGrupos'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_gruc > 0'
    Company = 0
    SAuditFields = False
    object QryCodGruposCOD_GRUC: TSmallintField
      FieldName = 'COD_GRUC'
    end
    object QryCodGruposCOD_TGRU: TSmallintField
      FieldName = 'COD_TGRU'
    end
  end
  object QryNmGruco: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'CODEMPR'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPNmGruco'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_gruc > 0'
    SQL.Strings = (
      'SELECT *'
      'FROM NM_GRUCO'
      'WHERE COD_EMPR = :CODEMPR')
    Company = 0
    SAuditFields = False
    object QryNmGrucocod_empr: TSmallintField
      FieldName = 'cod_empr'
    end
    object QryNmGrucocod_gruc: TSmallintField
      FieldName = 'cod_gruc'
    end
    object QryNmGruconom_gruc: TStringField
      FieldName = 'nom_gruc'
      Size = 40
    end
    object QryNmGrucocod_tgru: TSmallintField
      FieldName = 'cod_tgru'
    end
    object QryNmGrucoact_usua: TStringField
      FieldName = 'act_usua'
      Size = 8
    end
    object QryNmGrucoact_hora: TDateTimeField
      FieldName = 'act_hora'
    end
    object QryNmGrucoact_esta: TStringField
      FieldName = 'act_esta'
      Size = 1
    end
  end
  object QryEmpleados: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'CODEMPR'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPEmpleados'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_empl > 0'
    SQL.Strings = (
      'SELECT COD_EMPR, COD_EMPL, TIP_DOCU, NOM_EMPL, APE_EMPL'
      'FROM BI_EMPLE'
      'WHERE COD_EMPR = :CODEMPR')
    Company = 0
    SAuditFields = False
    object QryEmpleadosCOD_EMPR: TSmallintField
      FieldName = 'COD_EMPR'
    end
    object QryEmpleadosCOD_EMPL: TFloatField
      FieldName = 'COD_EMPL'
    end
    object QryEmpleadosTIP_DOCU: TStringField
      FieldName = 'TIP_DOCU'
      Size = 1
    end
    object QryEmpleadosNOM_EMPL: TStringField
      FieldName = 'NOM_EMPL'
      Size = 25
    end
    object QryEmpleadosAPE_EMPL: TStringField
      FieldName = 'APE_EMPL'
      Size = 25
    end
  end
  object QryTipoGrupos: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'CODEMPR'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPTipoGrupos'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'COD_TGRU > 0'
    SQL.Strings = (
      'SELECT *'
      'FROM NM_TGRUC'
      'WHERE COD_EMPR =:CODEMPR')
    Company = 0
    SAuditFields = False
    object QryTipoGruposcod_empr: TSmallintField
      FieldName = 'cod_empr'
    end
    object QryTipoGruposcod_tgru: TSmallintField
      FieldName = 'cod_tgru'
    end
    object QryTipoGruposnom_tgru: TStringField
      FieldName = 'nom_tgru'
      Size = 40
    end
    object QryTipoGruposact_usua: TStringField
      FieldName = 'act_usua'
      Size = 8
    end
    object QryTipoGruposact_hora: TDateTimeField
      FieldName = 'act_hora'
    end
    object QryTipoGruposact_esta: TStringField
      FieldName = 'act_esta'
      Size = 1
    end
  end
  object QryTiposG: SClientDataSet
    Params = <
      item
        DataType = ftDateTime
        Name = 'FEC_INIC'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'FEC_FINA'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPTiposG'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_tgru > 0'
    SQL.Strings = (
      'select cod_tgru, nom_tgru'
      'from nm_tgruc')
    Company = 0
    SAuditFields = False
    object QryTiposGcod_tgru: TSmallintField
      FieldName = 'cod_tgru'
    end
  end
  object QryGnCcost: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'CODEMPR'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPGnCcost'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'COD_CCOS > 0'
    SQL.Strings = (
      'SELECT COD_CCOS, NOM_CCOS'
      'FROM GN_CCOST'
      'WHERE COD_EMPR = :CODEMPR')
    Company = 0
    SAuditFields = False
    object QryGnCcostCOD_CCOS: TSmallintField
      FieldName = 'COD_CCOS'
    end
    object QryGnCcostNOM_CCOS: TStringField
      FieldName = 'NOM_CCOS'
      FixedChar = True
      Size = 90
    end
  end
  object QryGnEmpre: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'PSM_COD_EMPR'
        ParamType = ptInput
      end>
    ProviderName = 'DtsGnEmpre'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Company = 0
    SAuditFields = False
    object QryGnEmpreCOD_EMPR: TSmallintField
      FieldName = 'COD_EMPR'
      Required = True
    end
    object QryGnEmpreINI_EMPR: TStringField
      FieldName = 'INI_EMPR'
      Required = True
      FixedChar = True
      Size = 10
    end
    object QryGnEmpreNOM_EMPR: TStringField
      FieldName = 'NOM_EMPR'
      Required = True
      FixedChar = True
      Size = 80
    end
    object QryGnEmpreBMP_REPO: TBlobField
      FieldName = 'BMP_REPO'
    end
    object QryGnEmpreNIT_EMPR: TFloatField
      FieldName = 'NIT_EMPR'
      Required = True
    end
    object QryGnEmprePAI_EMPR: TSmallintField
      FieldName = 'PAI_EMPR'
    end
  end
  object QryBiEmple: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'P_COD_EMPR'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_COD_EMPL'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPBiEmple'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Company = 0
    SAuditFields = False
    object QryBiEmpleTIP_DOCU: TStringField
      FieldName = 'TIP_DOCU'
      FixedChar = True
      Size = 1
    end
    object QryBiEmpleCOD_EMPL: TFloatField
      FieldName = 'COD_EMPL'
      Required = True
    end
    object QryBiEmpleCOD_INTE: TStringField
      FieldName = 'COD_INTE'
      Size = 20
    end
    object QryBiEmpleAPE_EMPL: TStringField
      FieldName = 'APE_EMPL'
      Size = 40
    end
    object QryBiEmpleNOM_EMPL: TStringField
      FieldName = 'NOM_EMPL'
      Size = 40
    end
  end
  object QryNmGruco2: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'P_COD_EMPR'
        ParamType = ptInput
      end
      item
        DataType = ftSmallint
        Name = 'P_COD_GRUC'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPNmGruco2'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Company = 0
    SAuditFields = False
    object QryNmGruco2COD_EMPR: TSmallintField
      FieldName = 'COD_EMPR'
      Required = True
    end
    object QryNmGruco2COD_GRUC: TSmallintField
      FieldName = 'COD_GRUC'
      Required = True
    end
    object QryNmGruco2NOM_GRUC: TStringField
      FieldName = 'NOM_GRUC'
      Required = True
      FixedChar = True
      Size = 40
    end
    object QryNmGruco2COD_TGRU: TSmallintField
      FieldName = 'COD_TGRU'
      Required = True
    end
    object QryNmGruco2ACT_USUA: TStringField
      FieldName = 'ACT_USUA'
      Required = True
      FixedChar = True
      Size = 8
    end
    object QryNmGruco2ACT_HORA: TDateTimeField
      FieldName = 'ACT_HORA'
      Required = True
    end
    object QryNmGruco2ACT_ESTA: TStringField
      FieldName = 'ACT_ESTA'
      Required = True
      FixedChar = True
      Size = 1
    end
  end
  object QryArGrupos: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'P_COD_EMPR'
        ParamType = ptInput
      end
      item
        DataType = ftSmallint
        Name = 'P_COD_TGRU'
        ParamType = ptInput
      end
      item
        DataType = ftSmallint
        Name = 'P_COD_GRUC'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPArGrupos'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Company = 0
    SAuditFields = False
    object QryArGruposNOM_GRUC: TStringField
      FieldName = 'NOM_GRUC'
      Required = True
      FixedChar = True
      Size = 40
    end
    object QryArGruposCOD_GRUC: TSmallintField
      FieldName = 'COD_GRUC'
    end
  end
  object QryNmTgruc: SClientDataSet
    Params = <
      item
        DataType = ftSmallint
        Name = 'P_COD_EMPR'
        ParamType = ptInput
      end
      item
        DataType = ftSmallint
        Name = 'P_COD_TGRU'
        ParamType = ptInput
      end>
    ProviderName = 'DtsPNmTgruc'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Company = 0
    SAuditFields = False
    object QryNmTgrucCOD_EMPR: TSmallintField
      FieldName = 'COD_EMPR'
      Required = True
    end
    object QryNmTgrucCOD_TGRU: TSmallintField
      FieldName = 'COD_TGRU'
      Required = True
    end
    object QryNmTgrucNOM_TGRU: TStringField
      FieldName = 'NOM_TGRU'
      Required = True
      FixedChar = True
      Size = 40
    end
    object QryNmTgrucACT_USUA: TStringField
      FieldName = 'ACT_USUA'
      Required = True
      FixedChar = True
      Size = 8
    end
    object QryNmTgrucACT_HORA: TDateTimeField
      FieldName = 'ACT_HORA'
      Required = True
    end
    object QryNmTgrucACT_ESTA: TStringField
      FieldName = 'ACT_ESTA'
      Required = True
      FixedChar = True
      Size = 1
    end
  end
  object QryAgrupado2: SClientDataSet
    ProviderName = 'DtsPAgrupado2'
    RemoteServer = FrmNmRTiCo.DCOMCnction
    Filter = 'cod_empl > 0'
    Company = 0
    SAuditFields = False
    object FloatField1: TFloatField
      FieldName = 'COD_EMPL'
    end
    object SmallintField1: TSmallintField
      FieldName = 'COD_GRUC'
    end
    object SmallintField2: TSmallintField
      FieldName = 'COD_TGRU'
    end
    object StringField1: TStringField
      FieldName = 'TIP_CONC'
      Size = 1
    end
    object FloatField2: TFloatField
      FieldName = 'TOT_VALO'
    end
    object FloatField3: TFloatField
      FieldName = 'TOT_CANT'
    end
    object SmallintField3: TSmallintField
      FieldName = 'COD_CCOS'
    end
    object StringField2: TStringField
      FieldKind = fkLookup
      FieldName = 'DtfNmbCcost'
      LookupDataSet = QryGnCcost
      LookupKeyFields = 'COD_CCOS'
      LookupResultField = 'NOM_CCOS'
      KeyFields = 'COD_CCOS'
      Lookup = True
      Size = 40
    end
  end
  object CdsTitulos: TClientDataSet
    Active = True
    object CdsTitulosTitulo: TStringField
      FieldName = 'Titulo'
      Size = 999
    end
  end
  object DtsCaptura: TDataSource
    DataSet = QryCapturar
  end
  object DtsAgrupado: TDataSource
    DataSet = QryAgrupado
  end
  object frxDBQryAgrupado: TfrxDBDataset
    UserName = 'QryAgrupado'
    CloseDataSource = False
    DataSet = QryAgrupado
  end
  object frxDBQryAgrupado2: TfrxDBDataset
    UserName = 'QryAgrupado2'
    CloseDataSource = False
    DataSet = QryAgrupado2
  end
  object frxDBQryBiEmple: TfrxDBDataset
    UserName = 'QryBiEmple'
    CloseDataSource = False
    DataSet = QryBiEmple
  end
  object frxDBQryNmTgruc: TfrxDBDataset
    UserName = 'QryNmTgruc'
    CloseDataSource = False
    DataSet = QryNmTgruc
  end
  object frxDBGnEmpre: TfrxDBDataset
    UserName = 'QryGnEmpre'
    CloseDataSource = False
    DataSet = QryGnEmpre
  end
  object frxDBCdsTitulos: TfrxDBDataset
    UserName = 'CdsTitulos'
    CloseDataSource = False
    DataSet = CdsTitulos
  end
  object frxDBQryArGrupos: TfrxDBDataset
    UserName = 'QryArGrupos'
    CloseDataSource = False
    DataSet = QryArGrupos
  end
  object frxDBQryNmGruco2: TfrxDBDataset
    UserName = 'QryNmGruco2'
    CloseDataSource = False
    DataSet = QryNmGruco2
  end
  object frxRptNmDORVA: TfrxReport
    Template = 'frxRptNmDORVA'
    Datasets = <
      item
        DataSet = frxDBQryAgrupado
        DataSetName = 'QryAgrupado'
      end
      item
        DataSet = frxDBQryAgrupado2
        DataSetName = 'QryAgrupado2'
      end
      item
        DataSet = frxDBQryBiEmple
        DataSetName = 'QryBiEmple'
      end
      item
        DataSet = frxDBQryNmTgruc
        DataSetName = 'QryNmTgruc'
      end
      item
        DataSet = frxDBGnEmpre
        DataSetName = 'QryGnEmpre'
      end
      item
        DataSet = frxDBCdsTitulos
        DataSetName = 'CdsTitulos'
      end
      item
        DataSet = frxDBQryArGrupos
        DataSetName = 'QryArGrupos'
      end
      item
        DataSet = frxDBQryNmGruco2
        DataSetName = 'QryNmGruco2'
      end>
    OnGetValue = frxRptNmDORVAGetValue
  end
  object frxRptNmDORVAExcel: TfrxReport
    Template = 'frxRptNmDORVAExcel'
    Datasets = <
      item
        DataSet = frxDBQryAgrupado
        DataSetName = 'QryAgrupado'
      end
      item
        DataSet = frxDBQryAgrupado2
        DataSetName = 'QryAgrupado2'
      end
      item
        DataSet = frxDBQryBiEmple
        DataSetName = 'QryBiEmple'
      end
      item
        DataSet = frxDBQryNmTgruc
        DataSetName = 'QryNmTgruc'
      end
      item
        DataSet = frxDBGnEmpre
        DataSetName = 'QryGnEmpre'
      end
      item
        DataSet = frxDBCdsTitulos
        DataSetName = 'CdsTitulos'
      end
      item
        DataSet = frxDBQryArGrupos
        DataSetName = 'QryArGrupos'
      end
      item
        DataSet = frxDBQryNmGruco2
        DataSetName = 'QryNmGruco2'
      end>
    OnGetValue = frxRptNmDORVAExcelGetValue
  end
  object frxRptNmRTiCo: TfrxReport
    Template = 'frxRptNmRTiCo'
    Datasets = <
      item
        DataSet = frxDBQryAgrupado
        DataSetName = 'QryAgrupado'
      end
      item
        DataSet = frxDBQryAgrupado2
        DataSetName = 'QryAgrupado2'
      end
      item
        DataSet = frxDBQryBiEmple
        DataSetName = 'QryBiEmple'
      end
      item
        DataSet = frxDBQryNmTgruc
        DataSetName = 'QryNmTgruc'
      end
      item
        DataSet = frxDBGnEmpre
        DataSetName = 'QryGnEmpre'
      end
      item
        DataSet = frxDBCdsTitulos
        DataSetName = 'CdsTitulos'
      end
      item
        DataSet = frxDBQryArGrupos
        DataSetName = 'QryArGrupos'
      end
      item
        DataSet = frxDBQryNmGruco2
        DataSetName = 'QryNmGruco2'
      end>
    OnGetValue = frxRptNmRTiCoGetValue
  end
  object frxRptNmRTiCoExcel: TfrxReport
    Template = 'frxRptNmRTiCoExcel'
    Datasets = <
      item
        DataSet = frxDBQryAgrupado
        DataSetName = 'QryAgrupado'
      end
      item
        DataSet = frxDBQryAgrupado2
        DataSetName = 'QryAgrupado2'
      end
      item
        DataSet = frxDBQryBiEmple
        DataSetName = 'QryBiEmple'
      end
      item
        DataSet = frxDBQryNmTgruc
        DataSetName = 'QryNmTgruc'
      end
      item
        DataSet = frxDBGnEmpre
        DataSetName = 'QryGnEmpre'
      end
      item
        DataSet = frxDBCdsTitulos
        DataSetName = 'CdsTitulos'
      end
      item
        DataSet = frxDBQryArGrupos
        DataSetName = 'QryArGrupos'
      end
      item
        DataSet = frxDBQryNmGruco2
        DataSetName = 'QryNmGruco2'
      end>
    OnGetValue = frxRptNmRTiCoExcelGetValue
  end
  object frxRptNmRTCRE: TfrxReport
    Template = 'frxRptNmRTCRE'
    Datasets = <
      item
        DataSet = frxDBQryAgrupado
        DataSetName = 'QryAgrupado'
      end
      item
        DataSet = frxDBQryAgrupado2
        DataSetName = 'QryAgrupado2'
      end
      item
        DataSet = frxDBQryBiEmple
        DataSetName = 'QryBiEmple'
      end
      item
        DataSet = frxDBQryNmTgruc
        DataSetName = 'QryNmTgruc'
      end
      item
        DataSet = frxDBGnEmpre
        DataSetName = 'QryGnEmpre'
      end
      item
        DataSet = frxDBCdsTitulos
        DataSetName = 'CdsTitulos'
      end
      item
        DataSet = frxDBQryArGrupos
        DataSetName = 'QryArGrupos'
      end
      item
        DataSet = frxDBQryNmGruco2
        DataSetName = 'QryNmGruco2'
      end>
    OnGetValue = frxRptNmRTCREGetValue
  end
  object frxRptNmRTCREExcel: TfrxReport
    Template = 'frxRptNmRTCREExcel'
    Datasets = <
      item
        DataSet = frxDBQryAgrupado
        DataSetName = 'QryAgrupado'
      end
      item
        DataSet = frxDBQryAgrupado2
        DataSetName = 'QryAgrupado2'
      end
      item
        DataSet = frxDBQryBiEmple
        DataSetName = 'QryBiEmple'
      end
      item
        DataSet = frxDBQryNmTgruc
        DataSetName = 'QryNmTgruc'
      end
      item
        DataSet = frxDBGnEmpre
        DataSetName = 'QryGnEmpre'
      end
      item
        DataSet = frxDBCdsTitulos
        DataSetName = 'CdsTitulos'
      end
      item
        DataSet = frxDBQryArGrupos
        DataSetName = 'QryArGrupos'
      end
      item
        DataSet = frxDBQryNmGruco2
        DataSetName = 'QryNmGruco2'
      end>
    OnGetValue = frxRptNmRTCREExcelGetValue
  end
  object frxXLSExport1: TfrxXLSExport
    ShowDialog = False
    OverwritePrompt = False
    UseFileCache = True
    ShowProgress = True
    ExportPictures = True
    AsText = False
    Background = True
    FastExport = True
    PageBreaks = True
    EmptyLines = True
    SuppressPageHeadersFooters = False
    DataOnly = False
  end
  object frxPDFExport1: TfrxPDFExport
    ShowDialog = False
    OverwritePrompt = False
    UseFileCache = True
    ShowProgress = True
    Author = 'FastReport'
    Subject = 'FastReport PDF export'
  end
end
