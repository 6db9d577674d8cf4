import { useTheme } from '../theme/ThemeProvider';
import { EngravingFilter, TEXT_FILTER } from './engravingFilters';
import { EngravedLabel } from './EngravedLabel';
import { EngravedWell } from './EngravedShapes';
import { useInstanceKey } from './useInstanceKey';

export const WEEK_RIBBON_WIDTH = 296;
export const DEFAULT_WEEK_DAYS: readonly string[] = ['Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa', 'Su'];

const COLUMN_GAP = 3;

export function weekRibbonColumnWidth(width: number): number {
  return Math.floor((width - 18) / 7);
}

/** An active day is always drawn full, whatever its measured progress. */
export function weekRibbonFill(progress: number | undefined, active: boolean): number {
  return Math.min(Math.max(progress ?? 0, active ? 1 : 0, 0), 1);
}

export interface WeekRibbonProps {
  paper?: string;
  days?: readonly string[];
  activeDays?: readonly string[];
  dayProgress?: Readonly<Record<string, number>>;
  todayLabel?: string;
  getLabel?: (day: string) => string;
  width?: number;
}

export function WeekRibbon({
  paper,
  days = DEFAULT_WEEK_DAYS,
  activeDays = [],
  dayProgress = {},
  todayLabel,
  getLabel = (day) => day,
  width = WEEK_RIBBON_WIDTH,
}: WeekRibbonProps) {
  const theme = useTheme();
  const paperColor = paper ?? theme.colors.background;
  const column = weekRibbonColumnWidth(width);
  const row = { display: 'flex', gap: COLUMN_GAP } as const;
  return (
    <div style={{ width }}>
      <div style={{ ...row, marginBottom: 6 }}>
        {days.map((day) => {
          const today = day === todayLabel;
          return (
            <div key={day} style={{ width: column, display: 'flex', justifyContent: 'center' }}>
              <EngravedLabel
                text={getLabel(day).slice(0, 2)}
                fontSize={12}
                fontWeight="900"
                filterIdRef="engraved-text-65"
                color={today ? theme.colors.danger : paperColor}
                opacity={today ? 1 : 0.9}
                textAnchor="middle"
              />
            </div>
          );
        })}
      </div>
      <div style={row}>
        {days.map((day) => {
          const today = day === todayLabel;
          const fill = weekRibbonFill(dayProgress[day], activeDays.includes(day));
          return (
            <div key={day} data-testid={`ribbon-day-${day}`} style={{ position: 'relative', width: column, height: 9 }}>
              <EngravedWell width={column} height={9} radius={5.5} fill={`${today ? theme.colors.danger : paperColor}55`} />
              <div
                data-fill={fill}
                style={{ position: 'absolute', left: 0, top: 0, width: column * fill, height: 9, overflow: 'hidden' }}
              >
                <EngravedWell
                  width={column}
                  height={9}
                  radius={5.5}
                  fill={today ? theme.colors.danger : theme.colors.positive}
                />
              </div>
            </div>
          );
        })}
      </div>
    </div>
  );
}

const RING_RADIUS = 13;
const RING_CIRCUMFERENCE = 2 * Math.PI * RING_RADIUS;

/** The dash offset of a day's ring: the part of the circumference left undrawn. */
export function weeklyRingOffset(
  day: string,
  options: {
    progressOffsets?: Readonly<Record<string, number>>;
    dayProgress?: Readonly<Record<string, number>>;
    active: boolean;
    today: boolean;
    useTodayProgress: boolean;
  },
): number {
  const explicit = options.progressOffsets?.[day];
  if (explicit !== undefined) return explicit;
  const progress = options.dayProgress?.[day];
  if (progress !== undefined) return RING_CIRCUMFERENCE * (1 - Math.min(Math.max(progress, 0), 1));
  return options.active || (options.today && options.useTodayProgress) ? 0 : RING_CIRCUMFERENCE;
}

export interface WeeklyProgressDaysProps {
  days?: readonly string[];
  activeDays?: readonly string[];
  todayLabel?: string;
  getLabel?: (day: string) => string;
  size?: number;
  progressOffsets?: Readonly<Record<string, number>>;
  dayProgress?: Readonly<Record<string, number>>;
  useTodayProgress?: boolean;
  baseRingColor?: string;
  progressColor?: string;
  textColor?: string;
  todayTextColor?: string;
}

export function WeeklyProgressDays({
  days = DEFAULT_WEEK_DAYS,
  activeDays = [],
  todayLabel,
  getLabel,
  size = 48,
  progressOffsets,
  dayProgress,
  useTodayProgress = true,
  baseRingColor,
  progressColor,
  textColor,
  todayTextColor,
}: WeeklyProgressDaysProps) {
  const theme = useTheme();
  const key = useInstanceKey(false);
  const drawn = size * 1.08;
  return (
    <div style={{ display: 'flex', justifyContent: 'space-between', marginTop: 16 }}>
      {days.map((day, dayIndex) => {
        const today = day === todayLabel;
        // Each day's picture defines its own filters: ids must not repeat on the page.
        const ids = { f65: `wpd-65-${key}${dayIndex}`, f100: `wpd-100-${key}${dayIndex}` };
        const offset = weeklyRingOffset(day, {
          progressOffsets,
          dayProgress,
          active: activeDays.includes(day),
          today,
          useTodayProgress,
        });
        return (
          <div
            key={day}
            data-testid={`progress-day-${day}`}
            style={{ width: size, height: size, display: 'flex', alignItems: 'center', justifyContent: 'center' }}
          >
            <svg width={drawn} height={drawn} viewBox="-20 -20 40 40" style={{ flexShrink: 0, overflow: 'visible' }}>
              <defs>
                <EngravingFilter id={ids.f65} alpha={0.65} {...TEXT_FILTER} />
                <EngravingFilter id={ids.f100} alpha={1} {...TEXT_FILTER} />
              </defs>
              <circle
                r={RING_RADIUS}
                fill="none"
                stroke={baseRingColor ?? theme.colors.ink}
                strokeWidth={3}
                filter={`url(#${ids.f100})`}
              />
              <circle
                data-role="progress"
                r={RING_RADIUS}
                fill="none"
                stroke={progressColor ?? theme.colors.danger}
                strokeWidth={3}
                strokeLinecap="round"
                strokeDasharray={RING_CIRCUMFERENCE}
                strokeDashoffset={offset}
                transform="rotate(-90)"
              />
              <text
                y={3}
                fontSize={10}
                fontWeight="700"
                fontFamily="Inter, sans-serif"
                textAnchor="middle"
                fill={today ? (todayTextColor ?? theme.colors.danger) : (textColor ?? theme.colors.ink)}
                filter={`url(#${ids.f65})`}
              >
                {getLabel ? getLabel(day) : day}
              </text>
            </svg>
          </div>
        );
      })}
    </div>
  );
}
