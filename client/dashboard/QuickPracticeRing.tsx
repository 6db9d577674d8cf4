import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import { Icon, useTheme, visuallyHidden } from '@/design';
import { quickPracticeProgress } from './dashboardModel';

const RING_RADIUS = 27;
const LABEL_RADIUS = 40;
const SIZE = 100;
const LETTER_STEP_DEG = 8.594;
const MIN_ARC_DEG = 130;
const ARC_CENTRE_DEG = 5;

/** Where each letter of the ring's label stands, in degrees clockwise from the top. */
export function ringLetterAngles(count: number): number[] {
  if (count === 0) return [];
  const arc = Math.max(MIN_ARC_DEG, (count - 1) * LETTER_STEP_DEG);
  const first = ARC_CENTRE_DEG - arc / 2;
  return Array.from({ length: count }, (_, index) => (count === 1 ? ARC_CENTRE_DEG : first + (arc * index) / (count - 1)));
}

export interface QuickPracticeRingProps {
  remaining: number;
  label: string;
  onPress: () => void;
}

/** The narrow entry into a quick practice: fills as words are saved today, pressable once full. */
export function QuickPracticeRing({ remaining, label, onPress }: QuickPracticeRingProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('dashboard');
  const ready = remaining <= 0;
  const progress = quickPracticeProgress(remaining);
  const circumference = 2 * Math.PI * RING_RADIUS;
  const letters = Array.from(label.toLocaleUpperCase(i18n.language));
  const angles = ringLetterAngles(letters.length);
  const c = SIZE / 2;
  return (
    <button
      type="button"
      data-testid="quick-practice-ring"
      data-progress={progress}
      disabled={!ready}
      onClick={onPress}
      style={{ width: SIZE, height: SIZE, padding: 0, border: 'none', background: 'none', position: 'relative', cursor: ready ? 'pointer' : 'default', flexShrink: 0 }}
    >
      <svg width={SIZE} height={SIZE} viewBox={`0 0 ${SIZE} ${SIZE}`} style={{ position: 'absolute', inset: 0 }} aria-hidden>
        <circle cx={c} cy={c} r={RING_RADIUS} fill="none" stroke={theme.colors.ink} strokeOpacity={0.12} strokeWidth={4} />
        <circle
          cx={c}
          cy={c}
          r={RING_RADIUS}
          fill="none"
          stroke={theme.colors.warning}
          strokeWidth={4}
          strokeLinecap="round"
          strokeDasharray={circumference}
          strokeDashoffset={circumference * (1 - progress)}
          transform={`rotate(-90 ${c} ${c})`}
        />
        {letters.map((letter, index) => {
          const angle = angles[index] ?? 0;
          const radians = (angle * Math.PI) / 180;
          const x = c + LABEL_RADIUS * Math.sin(radians);
          const y = c - LABEL_RADIUS * Math.cos(radians);
          return (
            <text
              key={index}
              x={x}
              y={y}
              transform={`rotate(${angle} ${x} ${y})`}
              textAnchor="middle"
              dominantBaseline="central"
              fontFamily={theme.fonts.base}
              fontSize={9}
              fontWeight={900}
              fill={ready ? theme.colors.ink : '#999'}
            >
              {letter}
            </text>
          );
        })}
      </svg>
      {/* The name comes from what the ring shows: the label drawn round it (a picture), then the count. */}
      <span style={visuallyHidden}>{label}</span>
      <span style={{ position: 'absolute', inset: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center' }}>
        {ready ? (
          <Icon name="bolt" solid size={20} color={theme.colors.warning} />
        ) : (
          <>
            <span style={{ fontFamily: theme.fonts.base, fontSize: 14, fontWeight: 900, color: theme.colors.ink, lineHeight: 1 }}>{`+${formatNumber(remaining, i18n.language)}`}</span>
            {/* Read as two words ("+2 MORE"), not run together; the flex box draws no space. */}{' '}
            <span style={{ fontFamily: theme.fonts.base, fontSize: 7, fontWeight: 900, color: theme.colors.inkMuted, letterSpacing: 1 }}>
              {t('topSection.more')}
            </span>
          </>
        )}
      </span>
    </button>
  );
}
