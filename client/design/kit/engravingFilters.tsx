import { engravedBlur } from '../theme/platform';
import { useInstanceKey } from './useInstanceKey';

export type EngravingPresetId =
  | 'engraved-text'
  | 'engraved-text-18'
  | 'engraved-text-65'
  | 'engraved-text-100'
  | 'inner-light-engraved';

export interface EngravingPreset {
  alpha: number;
  blur: number;
  offset: number;
  kind: 'engraving' | 'deboss';
}

export const ENGRAVING_PRESETS: Readonly<Record<EngravingPresetId, EngravingPreset>> = {
  'engraved-text': { alpha: 0.35, blur: 2, offset: 1, kind: 'engraving' },
  'engraved-text-18': { alpha: 0.18, blur: 2, offset: 1, kind: 'engraving' },
  'engraved-text-65': { alpha: 0.65, blur: 2, offset: 1, kind: 'engraving' },
  'engraved-text-100': { alpha: 1, blur: 2, offset: 1, kind: 'engraving' },
  'inner-light-engraved': { alpha: 4, blur: 2.8, offset: 1.2, kind: 'deboss' },
};

export function resolvePresetId(id: string | undefined): EngravingPresetId {
  return id !== undefined && Object.prototype.hasOwnProperty.call(ENGRAVING_PRESETS, id)
    ? (id as EngravingPresetId)
    : 'engraved-text';
}

/** Small shapes (bars, switches, wells) use a finer filter than text. */
export const SHAPE_FILTER = { blur: 1.2, offset: 0.6 } as const;
export const TEXT_FILTER = { blur: 2, offset: 1 } as const;

export interface EngravingFilterProps {
  id: string;
  alpha: number;
  blur: number;
  offset: number;
}

/** An inner shadow: the part of the shape its own shifted blur does not cover, darkened. */
export function EngravingFilter({ id, alpha, blur, offset }: EngravingFilterProps) {
  return (
    <filter id={id} x="-50%" y="-50%" width="200%" height="200%">
      <feGaussianBlur in="SourceAlpha" stdDeviation={engravedBlur(blur)} result="blur" />
      <feOffset in="blur" dx={offset} dy={offset} result="offsetBlur" />
      <feComposite in="offsetBlur" in2="SourceAlpha" operator="arithmetic" k2={-1} k3={1} result="innerShadow" />
      <feColorMatrix
        in="innerShadow"
        type="matrix"
        values={`0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ${alpha} 0`}
        result="shadowColor"
      />
      <feComposite in="shadowColor" in2="SourceGraphic" operator="over" />
    </filter>
  );
}

/** A preset's filter under a page-unique id, with the given blur and offset. */
export function PresetFilter({
  preset,
  idSuffix,
  blur,
  offset,
}: {
  preset: EngravingPresetId;
  idSuffix: string;
  blur: number;
  offset: number;
}) {
  return <EngravingFilter id={`${preset}-${idSuffix}`} alpha={ENGRAVING_PRESETS[preset].alpha} blur={blur} offset={offset} />;
}

/** A picture's own reference to a preset: the id suffix, the preset and the url that names its PresetFilter. */
export function usePresetFilterRef(filterIdRef: string | undefined) {
  const key = useInstanceKey();
  const preset = resolvePresetId(filterIdRef);
  return { key, preset, url: `url(#${preset}-${key})` };
}
