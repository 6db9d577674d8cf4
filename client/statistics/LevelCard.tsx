import { useTranslation } from 'react-i18next';
import { useCardPress, useHover } from '@/components';
import { useTheme } from '@/design';
import { useFigures } from '@/i18n';
import { StatCard } from './StatCard';
import type { CefrBand } from './statisticsModel';

export interface LevelCardProps {
  bands: readonly CefrBand[];
  /** The words in the bank, whatever their level: some may hold one this version does not know. */
  wordCount: number;
  learnerTitle: { label: string; level: string } | undefined;
  onLevelPress: (level: string) => void;
}

function LevelChip({ band, onPress }: { band: CefrBand; onPress: () => void }) {
  const theme = useTheme();
  const figures = useFigures();
  const { onPressIn } = useCardPress();
  const { isHovered, onHoverIn, onHoverOut } = useHover();
  const fill = theme.accentAt(band.accent).fill;
  const ink = theme.inkOn(fill);
  const idle = band.count > 0 ? 1 : isHovered ? 0.7 : 0.35;
  return (
    <button
      type="button"
      data-testid="level-chip"
      onPointerDown={onPressIn}
      onPointerEnter={onHoverIn}
      onPointerLeave={onHoverOut}
      onClick={onPress}
      style={{
        flex: 1,
        minWidth: 0,
        padding: '6px 0',
        borderRadius: 9,
        border: 'none',
        background: fill,
        color: ink,
        opacity: idle,
        fontFamily: theme.fonts.base,
        cursor: 'pointer',
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
      }}
    >
      <span style={{ fontSize: isHovered ? 12.5 : 11, fontWeight: 900 }}>{band.level}</span>
      {/* Read between the level and its count, so the name is "A1 · 0" as it is shown. */}
      <span style={{ position: 'absolute', width: 1, height: 1, overflow: 'hidden', clipPath: 'inset(50%)', whiteSpace: 'nowrap' }}> · </span>
      <span style={{ fontSize: isHovered ? 10.5 : 9, fontWeight: 700, opacity: 0.75 }}>{figures.number(band.count)}</span>
    </button>
  );
}

/**
 * The CEFR levels of the saved words as a stacked bar and six chips, with the learner's title.
 * Words at no level of the six (none, or one this version does not know) fill the rest of the bar.
 */
export function LevelCard({ bands, wordCount, learnerTitle, onLevelPress }: LevelCardProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('statistics');
  const total = bands.reduce((sum, band) => sum + band.count, 0);
  const unplaced = Math.max(wordCount - total, 0);
  return (
    <StatCard testId="level-card" title={t('level.title').toLocaleUpperCase(i18n.language)} style={{ flex: 1 }}>
      {total + unplaced === 0 ? (
        <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 12, color: theme.colors.inkMuted }}>{t('level.empty')}</p>
      ) : (
        <>
          <div data-testid="level-bar" style={{ display: 'flex', gap: 2, height: 14, borderRadius: 7, overflow: 'hidden' }}>
            {bands
              .filter((band) => band.count > 0)
              .map((band) => (
                <div key={band.level} style={{ flex: band.count, background: theme.accentAt(band.accent).fill }} />
              ))}
            {unplaced > 0 ? <div data-testid="level-bar-unplaced" style={{ flex: unplaced, background: theme.colors.inkFaint }} /> : null}
          </div>
          <div style={{ display: 'flex', gap: 6, marginTop: 10 }}>
            {bands.map((band) => (
              <LevelChip key={band.level} band={band} onPress={() => onLevelPress(band.level.toLowerCase())} />
            ))}
          </div>
          {learnerTitle ? (
            <p data-testid="learner-title" style={{ margin: '12px 0 0', fontFamily: theme.fonts.base, fontSize: 10, color: theme.colors.inkFaint }}>
              {t('level.titleNote', { title: learnerTitle.label, level: learnerTitle.level.toLocaleUpperCase(i18n.language) })}
            </p>
          ) : null}
        </>
      )}
    </StatCard>
  );
}
