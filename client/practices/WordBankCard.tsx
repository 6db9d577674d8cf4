import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import { typography, useBoxSize, useTheme } from '@/design';
import { BoardCard, useBoardAccent } from './BoardCard';
import { BANK_ACCENTS, bandBarWidth, PRACTICE_BANDS, sampleLine, type BankGroup } from './boardValues';

export interface WordBankCardProps {
  bands: { learning: number; settling: number; settled: number } | undefined;
  rescuedCount: number;
  samples: Readonly<Partial<Record<BankGroup, readonly string[]>>>;
  overallAccuracy: number;
  currentStreak: number;
  onOpenBand: (band: BankGroup, name: string) => void;
  onSeeAll: () => void;
  style?: CSSProperties;
}

function BankRow(props: { group: BankGroup; count: number; total: number; samples: readonly string[]; onPress: () => void }) {
  const theme = useTheme();
  const tone = useBoardAccent(BANK_ACCENTS[props.group]);
  const { t, i18n } = useTranslation('practices');
  const { ref: barRef, size: barSize } = useBoxSize<HTMLDivElement>();
  const name = t(`board.bank.band.${props.group}`);
  const showsBar = props.group !== 'rescued' && props.total > 0;
  return (
    <button
      type="button"
      aria-description={t('board.bank.openBand', { band: name })}
      onClick={props.onPress}
      data-testid={`bank-row-${props.group}`}
      style={{
        borderRadius: 12,
        padding: '9px 11px',
        border: `1px solid ${theme.colors.inkFaint}`,
        background: 'transparent',
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
        textAlign: 'left',
        cursor: 'pointer',
        display: 'flex',
        flexDirection: 'column',
        gap: 4,
      }}
    >
      <span style={{ display: 'flex', alignItems: 'center', gap: 8, width: '100%' }}>
        <span style={{ width: 9, height: 9, backgroundColor: tone.fill, flexShrink: 0 }} />
        <span style={{ flex: 1, fontSize: typography.size.caption, fontWeight: 900 }}>{name}</span>
        <span style={{ fontSize: 17, fontWeight: 900, color: tone.fill }}>{formatNumber(props.count, i18n.language)}</span>
      </span>
      {props.samples.length > 0 && (
        <span style={{ fontSize: 10.5, opacity: 0.62, whiteSpace: 'pre', overflow: 'hidden', textOverflow: 'ellipsis', width: '100%' }}>
          {sampleLine(props.samples, props.count, i18n.language)}
        </span>
      )}
      {showsBar ? (
        <span ref={barRef} style={{ display: 'block', width: '100%', height: 4, backgroundColor: theme.colors.backgroundSunken }}>
          <span style={{ display: 'block', height: 4, width: bandBarWidth(props.count, props.total, barSize?.width ?? 0), backgroundColor: tone.fill }} />
        </span>
      ) : (
        <span style={{ fontSize: 10.5, opacity: 0.62 }}>{t('board.bank.caughtNote')}</span>
      )}
    </button>
  );
}

export function WordBankCard({ bands, rescuedCount, samples, overallAccuracy, currentStreak, onOpenBand, onSeeAll, style }: WordBankCardProps) {
  const { t, i18n } = useTranslation('practices');
  const locale = i18n.language;
  const total = bands ? bands.learning + bands.settling + bands.settled : 0;
  const groups: BankGroup[] = [...PRACTICE_BANDS, 'rescued'];
  const countOf = (group: BankGroup) => (group === 'rescued' ? rescuedCount : (bands?.[group] ?? 0));
  return (
    <BoardCard
      accent={5}
      paper
      title={t('board.bank.title').toLocaleUpperCase(locale)}
      testId="word-bank"
      style={style}
      trailing={
        <button
          type="button"
          onClick={onSeeAll}
          style={{ background: 'none', border: 'none', padding: 0, cursor: 'pointer', color: 'inherit', fontFamily: 'inherit', fontSize: typography.size.micro, fontWeight: 900, letterSpacing: 1 }}
        >
          {t('board.bank.seeAll').toLocaleUpperCase(locale)}
        </button>
      }
    >
      {total === 0 && rescuedCount === 0 ? (
        <p style={{ margin: '8px 0 0', fontSize: typography.size.caption }}>{t('board.bank.empty')}</p>
      ) : (
        <>
          <div style={{ display: 'flex', flexDirection: 'column', gap: 11, marginTop: 10 }}>
            {groups.map((group) => (
              <BankRow
                key={group}
                group={group}
                count={countOf(group)}
                total={total}
                samples={samples[group] ?? []}
                onPress={() => onOpenBand(group, t(`board.bank.band.${group}`))}
              />
            ))}
          </div>
          <div style={{ display: 'flex', justifyContent: 'center', flexWrap: 'wrap', gap: 14, marginTop: 10, fontSize: typography.size.micro }}>
            <span>{t('board.bank.accuracy', { percent: Math.round(overallAccuracy) })}</span>
            <span>{t('board.bank.streak', { count: currentStreak })}</span>
          </div>
        </>
      )}
    </BoardCard>
  );
}
