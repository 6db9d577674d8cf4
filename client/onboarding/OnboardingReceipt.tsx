import { useTranslation } from 'react-i18next';
import { RuledText } from '@/components';
import { useTheme } from '@/design';
import { RECEIPT_PLACEHOLDERS, remainingRows, type ReceiptRow, type ReceiptRowKey } from './wizard';

export interface OnboardingReceiptProps {
  rows: readonly ReceiptRow[];
  activeKey: ReceiptRowKey | null;
  isStamped: boolean;
  isCompact: boolean;
  isDense: boolean;
}

export const RECEIPT_SERIAL = '0001';

/** Today as day, short month and year in the interface language; the ISO date when that fails. */
export function printedDate(language: string, today: Date = new Date()): string {
  try {
    return new Intl.DateTimeFormat(language, { day: 'numeric', month: 'short', year: 'numeric' }).format(today);
  } catch {
    return today.toISOString().slice(0, 10);
  }
}

function Stamp({ isStamped, size }: { isStamped: boolean; size: number }) {
  const theme = useTheme();
  const { t } = useTranslation('onboarding');
  const color = isStamped ? theme.colors.positive : theme.colors.inkFaint;
  return (
    <div
      data-testid="receipt-stamp"
      style={{
        width: size,
        height: size,
        borderRadius: '50%',
        border: `2px ${isStamped ? 'solid' : 'dashed'} ${color}`,
        color,
        transform: 'rotate(-9deg)',
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        flexShrink: 0,
        lineHeight: 1,
      }}
    >
      <span style={{ fontSize: size * 0.34, fontWeight: 700 }}>{t('receipt.stampMark')}</span>
      <span style={{ fontSize: size * 0.15, fontWeight: 700, letterSpacing: 0.5 }}>
        {isStamped ? t('receipt.stampStamped') : t('receipt.stampPending')}
      </span>
    </div>
  );
}

/** The student receipt beside the steps: one row per answer, stamped on the last step. */
export function OnboardingReceipt({ rows, activeKey, isStamped, isCompact, isDense }: OnboardingReceiptProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('onboarding');
  const { colors } = theme;
  const sidePadding = isCompact ? 12 : 16;
  const verticalPadding = isCompact ? (isDense ? 8 : 10) : 14;
  const rowGap = isDense ? 4 : 8;
  const showFooter = !(isDense && !isStamped);
  return (
    <section
      data-testid="onboarding-receipt"
      data-stamped={isStamped}
      aria-label={t('receipt.title')}
      style={{
        ...theme.cardSurface(3),
        borderRadius: 12,
        padding: `${verticalPadding}px ${sidePadding}px`,
        display: 'flex',
        flexDirection: 'column',
        gap: rowGap,
        color: colors.ink,
        fontFamily: theme.fonts.base,
        minWidth: 0,
      }}
    >
      <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'baseline', gap: 8 }}>
        <span data-testid="receipt-title" style={{ fontSize: 15, fontWeight: 700, letterSpacing: 1 }}>{t('receipt.title')}</span>
        <span style={{ fontSize: 12, color: colors.inkMuted, whiteSpace: 'nowrap' }}>
          {isStamped ? t('receipt.serial', { serial: RECEIPT_SERIAL }) : t('receipt.remaining', { count: remainingRows(rows) })}
        </span>
      </div>
      <div style={{ borderTop: `1px dashed ${colors.inkFaint}` }} />
      {rows.map((row) => {
        const isActive = row.key === activeKey;
        return (
          <div key={row.key} data-testid={`receipt-row-${row.key}`} style={{ display: 'flex', alignItems: 'center', gap: 10, minHeight: 20 }}>
            <span
              style={{
                maxWidth: '46%',
                flexShrink: 0,
                fontSize: 13,
                color: isActive ? colors.warning : colors.inkMuted,
                display: '-webkit-box',
                WebkitLineClamp: 2,
                WebkitBoxOrient: 'vertical',
                overflow: 'hidden',
              }}
            >
              {t(`receipt.rows.${row.key}`)}
              {isActive ? ' ▸' : ''}
            </span>
            <span style={{ flex: 1, minWidth: 0, display: 'flex', justifyContent: 'flex-end' }}>
              {row.value !== null ? (
                <span
                  data-testid="receipt-value"
                  style={{ fontSize: 14, fontWeight: 700, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}
                >
                  {row.value}
                </span>
              ) : row.isDeclined ? (
                <span data-testid="receipt-declined" style={{ fontSize: 14, color: colors.inkFaint }}>
                  {t('receipt.declined')}
                </span>
              ) : (
                <RuledText
                  text={RECEIPT_PLACEHOLDERS[row.key]}
                  style={{ fontSize: 12 }}
                  color={isActive ? colors.warning : colors.inkMuted}
                />
              )}
            </span>
          </div>
        );
      })}
      {showFooter ? (
        <>
          <div style={{ borderTop: `1px dashed ${colors.inkFaint}` }} />
          <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 8 }}>
            <span style={{ fontSize: 12, color: colors.inkMuted }}>
              {isStamped ? t('receipt.printedOn', { date: printedDate(i18n.language) }) : ''}
            </span>
            <Stamp isStamped={isStamped} size={isCompact ? 44 : 52} />
          </div>
        </>
      ) : null}
    </section>
  );
}
