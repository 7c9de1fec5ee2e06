inherited RptNmDORVA: TRptNmDORVA
end
