import { Icon } from '@/design';
import { glyphOf, type TabIconKey } from './tabs';

export function TabIcon({ name, size = 22, color }: { name: TabIconKey; size?: number; color?: string }) {
  return <Icon name={glyphOf(name)} size={Math.round(0.88 * size)} color={color} solid />;
}
