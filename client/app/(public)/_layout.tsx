import { PublicLayout } from '@/signin';

export default PublicLayout;
